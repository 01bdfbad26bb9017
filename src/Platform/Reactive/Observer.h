#pragma once

// The three callbacks of one subscription. Main thread only.

#include <exception>
#include <functional>

namespace Platform {

template <class T> struct Observer {
    std::function<void(const T&)> OnNext;
    // Empty: the error goes to the unhandled-error handler.
    std::function<void(std::exception_ptr)> OnError;
    std::function<void()> OnCompleted;
};

} // namespace Platform
