#pragma once

// The one place where failures of stream handlers end up: a handler that
// throws (from OnNext, OnError or OnCompleted, an operator's function, an
// asynchronous subscription's task) is reported here and its subscription
// lives on; an error that reaches a subscription without an error handler is
// reported here too. Main thread only.

#include <exception>
#include <functional>

namespace Platform {

using UnhandledErrorHandler = std::function<void(std::exception_ptr)>;

// Replaces the handler and returns the previous one (so a test can restore
// it). An empty handler restores the default, which writes the error's text
// to stderr. The app routes this to its logger at start-up.
UnhandledErrorHandler SetUnhandledErrorHandler(UnhandledErrorHandler handler);

// Hands `error` to the current handler. Never throws: a failing handler is
// written to stderr.
void ReportUnhandledError(std::exception_ptr error) noexcept;

} // namespace Platform
