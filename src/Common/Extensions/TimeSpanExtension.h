#pragma once

#include "Platform/Core/TimeSpan.h"

#include <string>

namespace Companion {

class TimeSpanExtension {
public:
    TimeSpanExtension() = delete;

    // "hh:mm:ss" while the span has no whole day, else "<days> days". A
    // negative span (a countdown already past) reads "00:00:00". Any thread.
    static std::string HigherTimeToString(Platform::TimeSpan timeSpan);
};

} // namespace Companion
