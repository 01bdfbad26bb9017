/*
 * Converts between UTC and a zone's clock by looking up the offset in force and adding or
 * subtracting it. A zone is either an entry of the date library's database or, when that pointer
 * is null, a fixed offset. Local() prefers the scoped override, kept in a static guarded by a
 * mutex, and otherwise uses the system zone found on first need.
 */
#include "Platform/Core/TimeZoneInfo.h"

#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <date/tz.h>
#include <fmt/format.h>
#include <mutex>

namespace Platform {

namespace {

constexpr std::int64_t SecondsBeforeUnixEpoch = DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;

// Division truncates toward zero, so negative ticks with a remainder need one second less: -1 tick
// belongs to second -1, not 0.
std::int64_t FloorSeconds(std::int64_t ticks) {
    return ticks / TimeSpan::TicksPerSecond - (ticks % TimeSpan::TicksPerSecond < 0 ? 1 : 0);
}

DateTime Clamped(std::int64_t ticks, DateTimeKind kind) {
    return DateTime(std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks), kind);
}

TimeSpan OffsetOf(std::chrono::seconds offset) {
    return TimeSpan(offset.count() * TimeSpan::TicksPerSecond);
}

// The library reports an unknown name by throwing; callers here get null instead.
const date::time_zone* LocateZone(std::string_view id) {
    try {
        return date::locate_zone(id);
    } catch (const std::exception&) {
        return nullptr;
    }
}

TimeZoneInfo SystemLocal() {
    if (const char* variable = std::getenv("TZ"); variable != nullptr && *variable != '\0') {
        std::string_view name = variable;
        // A leading colon is allowed in TZ and is not part of the zone name.
        if (name.front() == ':') {
            name.remove_prefix(1);
        }
        // A name the database does not know is not an error; the search goes on with the system's
        // configured zone.
        if (auto zone = TimeZoneInfo::FindSystemTimeZoneById(name)) {
            return *zone;
        }
    }
    try {
        if (const date::time_zone* zone = date::current_zone()) {
            if (auto found = TimeZoneInfo::FindSystemTimeZoneById(zone->name())) {
                return *found;
            }
        }
    } catch (const std::exception&) {
        // No readable /etc/localtime: the device's clock is taken as UTC.
    }
    return TimeZoneInfo::Utc();
}

std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

// Read or change this only while holding OverrideMutex().
std::optional<TimeZoneInfo>& LocalOverride() {
    static std::optional<TimeZoneInfo> zone;
    return zone;
}

} // namespace

TimeZoneInfo TimeZoneInfo::Utc() {
    return TimeZoneInfo("UTC", nullptr, TimeSpan());
}

TimeZoneInfo TimeZoneInfo::FixedOffset(TimeSpan offset) {
    if (offset > TimeSpan(14, 0, 0) || offset < TimeSpan(-14, 0, 0)) {
        throw ArgumentOutOfRangeException("offset", offset.ToString(),
                                          "The time zone offset must be within plus or minus 14 hours.");
    }
    // The parts come from the absolute value because those of a negative span are negative
    // themselves: minus 5:30 becomes "UTC-05:30".
    const TimeSpan magnitude = offset.Duration();
    std::string id = fmt::format("UTC{}{:02}:{:02}", offset < TimeSpan() ? '-' : '+', magnitude.Hours(),
                                 magnitude.Minutes());
    return TimeZoneInfo(std::move(id), nullptr, offset);
}

std::optional<TimeZoneInfo> TimeZoneInfo::FindSystemTimeZoneById(std::string_view id) {
    const date::time_zone* zone = LocateZone(id);
    if (zone == nullptr) {
        return std::nullopt;
    }
    // The zero offset is a placeholder, since lookups ignore it when a zone is set.
    return TimeZoneInfo(zone->name(), zone, TimeSpan());
}

TimeZoneInfo TimeZoneInfo::Local() {
    {
        const std::lock_guard lock(OverrideMutex());
        if (const auto& zone = LocalOverride()) {
            return *zone;
        }
    }
    // Runs once, after the lock is released; a later change of TZ is not noticed.
    static const TimeZoneInfo system = SystemLocal();
    return system;
}

TimeSpan TimeZoneInfo::GetUtcOffsetAtUtc(std::int64_t utcTicks) const {
    if (_zone == nullptr) {
        return _offset;
    }
    const date::sys_seconds instant{std::chrono::seconds(FloorSeconds(utcTicks) - SecondsBeforeUnixEpoch)};
    return OffsetOf(_zone->get_info(instant).offset);
}

TimeSpan TimeZoneInfo::GetUtcOffsetAtLocal(std::int64_t localTicks) const {
    if (_zone == nullptr) {
        return _offset;
    }
    const date::local_seconds reading{
        std::chrono::seconds(FloorSeconds(localTicks) - SecondsBeforeUnixEpoch)};
    // When Berlin skips from 02:00 to 03:00, a reading of 02:30 takes the earlier +1 hour and
    // converts to 01:30 UTC.
    const date::local_info info = _zone->get_info(reading);
    // For both ambiguous and skipped readings `first` is the earlier period.
    return OffsetOf(info.first.offset);
}

DateTime TimeZoneInfo::ConvertFromUtc(DateTime utc) const {
    return Clamped(utc.Ticks() + GetUtcOffsetAtUtc(utc.Ticks()).Ticks(), DateTimeKind::Local);
}

DateTime TimeZoneInfo::ConvertToUtc(DateTime local) const {
    return Clamped(local.Ticks() - GetUtcOffsetAtLocal(local.Ticks()).Ticks(), DateTimeKind::Utc);
}

ScopedLocalTimeZoneOverride::ScopedLocalTimeZoneOverride(TimeZoneInfo zone) {
    const std::lock_guard lock(OverrideMutex());
    // Swaps under one lock, so no reader finds the override half replaced. Nested overrides must
    // be destroyed in reverse order, as each restores what it displaced.
    _previous = std::exchange(LocalOverride(), std::move(zone));
}

ScopedLocalTimeZoneOverride::~ScopedLocalTimeZoneOverride() {
    const std::lock_guard lock(OverrideMutex());
    LocalOverride() = std::move(_previous);
}

} // namespace Platform
