#pragma once

// How an asynchronous subscription treats a value that arrives while its
// handler is still running.

namespace Platform {

enum class AwaitOperation {
    // Queue it; handlers run one at a time, in arrival order.
    Sequential,
    // Cancel the running handler's token and start the new one at once.
    Switch,
    // Ignore values that come while a handler runs.
    Drop,
};

} // namespace Platform
