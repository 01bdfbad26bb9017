#pragma once

// The calendar "now" for dates (expiry, online status, countdowns). Frame
// time comes from the player loop's clock instead. Tests replace "now" with
// ScopedUtcNowOverride and step it by hand.

#include "Platform/Core/DateTime.h"
#include "Platform/Core/TimeSpan.h"

#include <cstdint>

namespace Platform {

class SystemClock {
public:
    SystemClock() = delete;

    // The current UTC date-time (kind Utc): the overridden value when a
    // ScopedUtcNowOverride is alive, otherwise the system clock. Any thread.
    static DateTime UtcNow();
    // UtcNow() in the local zone (kind Local). Any thread.
    static DateTime Now();
};

// Fixes SystemClock::UtcNow() at a chosen instant until destroyed, then
// restores what was there before (overrides nest). Create, set and advance
// it on one thread; other threads read the current value.
class ScopedUtcNowOverride {
public:
    // `utcNow` is read as UTC whatever its kind.
    explicit ScopedUtcNowOverride(DateTime utcNow);
    ~ScopedUtcNowOverride();
    ScopedUtcNowOverride(const ScopedUtcNowOverride&) = delete;
    ScopedUtcNowOverride& operator=(const ScopedUtcNowOverride&) = delete;

    void Set(DateTime utcNow);
    // Throws ArgumentOutOfRangeException when the result leaves the range.
    void Advance(TimeSpan delta);

private:
    bool _previousActive = false;
    std::int64_t _previousTicks = 0;
};

} // namespace Platform
