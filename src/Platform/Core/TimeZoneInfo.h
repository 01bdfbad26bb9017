#pragma once

// A time zone for converting date-times between UTC and local clock time:
// a zone of the system's time-zone database or a fixed offset. The local
// zone is read once from the system (TZ, then /etc/localtime; UTC when
// neither names a known zone) and can be replaced for a scope, so tests do
// not depend on the machine. Values are cheap to copy and free to use from
// any thread.

#include "Platform/Core/DateTime.h"
#include "Platform/Core/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace date {
class time_zone;
}

namespace Platform {

class TimeZoneInfo {
public:
    static TimeZoneInfo Utc();
    // Throws ArgumentOutOfRangeException beyond ±14 hours.
    static TimeZoneInfo FixedOffset(TimeSpan offset);
    // An IANA zone ("Europe/Berlin") of the system database, or none.
    static std::optional<TimeZoneInfo> FindSystemTimeZoneById(std::string_view id);
    // The current local zone (the innermost ScopedLocalTimeZoneOverride, or
    // the system's).
    static TimeZoneInfo Local();

    const std::string& Id() const { return _id; }

    // The offset in force at the UTC instant `utcTicks`.
    TimeSpan GetUtcOffsetAtUtc(std::int64_t utcTicks) const;
    // The offset for a clock reading in this zone. An ambiguous reading (the
    // hour repeated when clocks go back) takes the earlier instant; one in a
    // gap takes the offset before the gap.
    TimeSpan GetUtcOffsetAtLocal(std::int64_t localTicks) const;

    // UTC to this zone's clock (kind Local); the input's kind is ignored.
    // A result beyond the date-time range is clamped to its end.
    DateTime ConvertFromUtc(DateTime utc) const;
    // This zone's clock to UTC (kind Utc); the input's kind is ignored and
    // the result clamped like ConvertFromUtc.
    DateTime ConvertToUtc(DateTime local) const;

private:
    TimeZoneInfo(std::string id, const date::time_zone* zone, TimeSpan offset)
        : _id(std::move(id)), _zone(zone), _offset(offset) {}

    std::string _id;
    // Owned by the date library's database, which lives for the process.
    const date::time_zone* _zone = nullptr;
    TimeSpan _offset;
};

// Makes TimeZoneInfo::Local() return `zone` until destroyed, restoring the
// previous local zone then. Meant for tests on the main thread; readers on
// other threads see either zone.
class ScopedLocalTimeZoneOverride {
public:
    explicit ScopedLocalTimeZoneOverride(TimeZoneInfo zone);
    ~ScopedLocalTimeZoneOverride();
    ScopedLocalTimeZoneOverride(const ScopedLocalTimeZoneOverride&) = delete;
    ScopedLocalTimeZoneOverride& operator=(const ScopedLocalTimeZoneOverride&) = delete;

private:
    std::optional<TimeZoneInfo> _previous;
};

} // namespace Platform
