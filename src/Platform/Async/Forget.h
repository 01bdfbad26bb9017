#pragma once

// Fire-and-forget. Cancellation is a normal end and is never reported; any
// other failure goes to `onError`, or without one to the unobserved-
// exception handler. Any thread; the handler runs where the task completes
// (the main thread for the engine's tasks).

#include "Platform/Async/Task.h"

#include <exception>
#include <functional>

namespace Platform {

// Replaces the handler of failures nobody observes (default: a line on
// stderr). An empty function restores the default. Any thread.
void SetUnobservedExceptionHandler(std::function<void(std::exception_ptr)> handler);

// Hands `exception` to the current unobserved-exception handler.
void ReportUnobservedException(std::exception_ptr exception) noexcept;

namespace Detail {

inline void RouteForgottenFailure(const std::exception_ptr& exception,
                                  const std::function<void(std::exception_ptr)>& onError) noexcept {
    if (IsCanceledException(exception)) {
        return;
    }
    if (!onError) {
        ReportUnobservedException(exception);
        return;
    }
    try {
        onError(exception);
    } catch (...) {
        ReportUnobservedException(std::current_exception());
    }
}

template <class T> Task<> ForgetCore(Task<T> task, std::function<void(std::exception_ptr)> onError) {
    std::exception_ptr failure;
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        RouteForgottenFailure(failure, onError);
    }
}

} // namespace Detail

// Lets `task` run on its own; see the header comment for where failures go.
template <class T> void Forget(Task<T> task, std::function<void(std::exception_ptr)> onError = {}) {
    if (!task.IsValid()) {
        return;
    }
    if (task.IsCompleted()) {
        if (std::exception_ptr failure = task.Exception()) {
            Detail::RouteForgottenFailure(failure, onError);
        }
        return;
    }
    Detail::ForgetCore(std::move(task), std::move(onError));
}

} // namespace Platform
