/*
 * Supplies the current date-time either from the system clock or from a pair of process-wide
 * atomics holding a replacement. ScopedUtcNowOverride saves both atomics, overwrites them and puts
 * them back in its destructor, so nested overrides must end in reverse order. Now() goes through
 * UtcNow() and therefore follows the override too.
 */
#include "Platform/Core/SystemClock.h"

#include "Platform/Core/TimeZoneInfo.h"

#include <atomic>
#include <chrono>

namespace Platform {

namespace {

std::atomic<bool> overrideActive{false};
std::atomic<std::int64_t> overrideTicks{0};

} // namespace

DateTime SystemClock::UtcNow() {
    if (overrideActive.load(std::memory_order_acquire)) {
        return DateTime(overrideTicks.load(std::memory_order_relaxed), DateTimeKind::Utc);
    }
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch =
        std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    return DateTime(DateTime::UnixEpochTicks + sinceEpoch, DateTimeKind::Utc);
}

DateTime SystemClock::Now() {
    return UtcNow().ToLocalTime();
}

ScopedUtcNowOverride::ScopedUtcNowOverride(DateTime utcNow)
    : _previousActive(overrideActive.load()), _previousTicks(overrideTicks.load()) {
    Set(utcNow);
}

ScopedUtcNowOverride::~ScopedUtcNowOverride() {
    overrideTicks.store(_previousTicks, std::memory_order_relaxed);
    overrideActive.store(_previousActive, std::memory_order_release);
}

void ScopedUtcNowOverride::Set(DateTime utcNow) {
    // Ticks are written before the flag: its release store pairs with the acquire load in
    // UtcNow(), so a reader that sees this flag also sees these ticks.
    overrideTicks.store(utcNow.Ticks(), std::memory_order_relaxed);
    overrideActive.store(true, std::memory_order_release);
}

void ScopedUtcNowOverride::Advance(TimeSpan delta) {
    Set(DateTime(overrideTicks.load(std::memory_order_relaxed)).Add(delta));
}

} // namespace Platform
