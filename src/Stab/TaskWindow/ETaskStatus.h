#pragma once

namespace Companion {

// A demonstration task's answer. Stored as its number.
enum class ETaskStatus {
    None = 0,
    // New, not yet answered.
    Waiting = 1,
    Yes = 2,
    No = 3,
};

} // namespace Companion
