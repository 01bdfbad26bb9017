/*
 * Computes a bonus's remaining time by reading its stored expiry ticks as UTC.
 */
#include "Utils/Data/BonusData.h"

#include "Platform/Core/SystemClock.h"

namespace Companion {

Platform::TimeSpan BonusData::Duration() const {
    return Platform::DateTime(ExpiredAt, Platform::DateTimeKind::Utc) - Platform::SystemClock::UtcNow();
}

} // namespace Companion
