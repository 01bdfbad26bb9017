/*
 * Turns what a stream delivers into plain vectors and a counter that tests can compare. Both
 * helpers reduce an exception to its message through the same function.
 */
#pragma once

// Test helpers: what a subscription saw, and the errors that reached the
// unhandled-error handler while a test ran.

#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/UnhandledErrorHandler.h"

#include <exception>
#include <string>
#include <vector>

namespace Platform::Testing {

template <class T> struct StreamRecorder {
    std::vector<T> Values;
    std::vector<std::string> Errors;
    int Completions = 0;

    // The callbacks hold this, so the recorder must outlive the subscription and must not be moved
    // meanwhile. Declaring it before the handle ensures the right order of destruction.
    Disposable SubscribeTo(const Observable<T>& source) {
        return source.Subscribe([this](const T& value) { Values.push_back(value); },
                                [this](std::exception_ptr error) { Errors.push_back(TextOf(error)); },
                                [this] { ++Completions; });
    }

    // Needs a non-null pointer. Exceptions not derived from std::exception pass through to the
    // caller.
    static std::string TextOf(const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& exception) {
            return exception.what();
        }
    }
};

// Captures unhandled errors for the lifetime of the object.
class CapturedUnhandledErrors {
public:
    CapturedUnhandledErrors()
        : _previous(SetUnhandledErrorHandler(
              [this](std::exception_ptr error) { Texts.push_back(StreamRecorder<int>::TextOf(error)); })) {}
    // The installed handler points at this object, so a copy would not receive errors.
    CapturedUnhandledErrors(const CapturedUnhandledErrors&) = delete;
    CapturedUnhandledErrors& operator=(const CapturedUnhandledErrors&) = delete;
    // Puts back the handler found on construction, so several captures have to end in reverse
    // order.
    ~CapturedUnhandledErrors() { SetUnhandledErrorHandler(std::move(_previous)); }

    // Declared ahead of _previous, whose initializer installs the handler, so the vector exists
    // before an error can arrive.
    std::vector<std::string> Texts;

private:
    UnhandledErrorHandler _previous;
};

} // namespace Platform::Testing
