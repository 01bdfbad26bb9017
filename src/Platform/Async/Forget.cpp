/*
 * Keeps one process-wide handler for task failures that nobody observes, and falls back to
 * standard error when none is set. A mutex lets it be replaced while other threads report.
 */
#include "Platform/Async/Forget.h"

#include "Platform/Core/Exceptions.h"

#include <iostream>
#include <mutex>

namespace Platform {

namespace {

std::mutex s_handlerMutex;
std::function<void(std::exception_ptr)> s_handler;

void WriteToStandardError(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        std::cerr << "Unobserved task exception: " << ExceptionText(error) << '\n';
    } catch (...) {
        std::cerr << "Unobserved task exception of unknown type\n";
    }
}

} // namespace

void SetUnobservedExceptionHandler(std::function<void(std::exception_ptr)> handler) {
    std::lock_guard lock(s_handlerMutex);
    s_handler = std::move(handler);
}

void ReportUnobservedException(std::exception_ptr exception) noexcept {
    std::function<void(std::exception_ptr)> handler;
    {
        std::lock_guard lock(s_handlerMutex);
        // Copied so the handler runs without the lock: it may replace itself through
        // SetUnobservedExceptionHandler without deadlock, and the running copy stays alive.
        handler = s_handler;
    }
    try {
        if (handler) {
            handler(exception);
        } else {
            WriteToStandardError(exception);
        }
    } catch (...) {
        // A failing handler must not take the loop down with it.
    }
}

} // namespace Platform
