/*
 * Keeps one process-wide error handler, which starts as a stderr writer, and passes reported
 * failures to it.
 */
#include "Platform/Reactive/UnhandledErrorHandler.h"

#include "Platform/Core/Exceptions.h"

#include <cstdio>
#include <string>
#include <utility>

namespace Platform {
namespace {

// The pointer must not be null, since the text is reached by rethrowing it.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return ExceptionText(exception);
    } catch (...) {
        return "unknown error";
    }
}

void WriteToStandardError(std::exception_ptr error) {
    std::fprintf(stderr, "Unhandled error in a stream handler: %s\n", Describe(error).c_str());
}

// Built on the first call, so it is usable even while other static objects are being initialised.
UnhandledErrorHandler& CurrentHandler() {
    static UnhandledErrorHandler handler = WriteToStandardError;
    return handler;
}

} // namespace

UnhandledErrorHandler SetUnhandledErrorHandler(UnhandledErrorHandler handler) {
    if (!handler) {
        handler = WriteToStandardError;
    }
    return std::exchange(CurrentHandler(), std::move(handler));
}

void ReportUnhandledError(std::exception_ptr error) noexcept {
    if (!error) {
        return;
    }
    // An exception leaving this noexcept function would terminate the program. The fallback prints
    // the original error, not the handler's own.
    try {
        CurrentHandler()(error);
    } catch (...) {
        std::fprintf(stderr, "Unhandled error handler failed while reporting: %s\n", Describe(error).c_str());
    }
}

} // namespace Platform
