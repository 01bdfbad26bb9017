/*
 * Formats a span by its largest part: negatives clamp to zero, and whole days drop the rest, so 2
 * days 5 hours reads "2 days".
 */
#include "Common/Extensions/TimeSpanExtension.h"

#include <fmt/format.h>

namespace Companion {

std::string TimeSpanExtension::HigherTimeToString(Platform::TimeSpan timeSpan) {
    if (timeSpan.Ticks() < 0) {
        return "00:00:00";
    }
    if (timeSpan.Days() > 0) {
        return fmt::format("{} days", timeSpan.Days());
    }
    return fmt::format("{:02}:{:02}:{:02}", timeSpan.Hours(), timeSpan.Minutes(), timeSpan.Seconds());
}

} // namespace Companion
