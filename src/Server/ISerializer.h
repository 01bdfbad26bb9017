#pragma once

// Converts API records to and from JSON text off the main thread. Called on
// the main thread; results resume there. An empty input (a null record, an
// empty body) is answered at once without a thread hop. A token cancelled
// before the conversion starts cancels the task; a running conversion is
// not interrupted. Conversion errors fail the task with
// JsonSerializationException.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Server/JsonText.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Companion {

class ISerializer {
public:
    virtual ~ISerializer() = default;

    // The JSON text of `*obj`; empty for a null `obj`.
    template <class T>
    Platform::Task<std::string> SerializeAsync(const T* obj,
                                               Platform::CancellationToken cancellationToken = {}) {
        if (obj == nullptr) {
            return Platform::Task<std::string>::FromResult(std::string());
        }
        return Convert<std::string>([value = *obj] { return JsonText::Write(value); },
                                    std::move(cancellationToken));
    }

    // `body` as a T; an empty body gives T's default (no value for a
    // std::optional, a zeroed value record).
    template <class T>
    Platform::Task<T> DeserializeAsync(std::string body, Platform::CancellationToken cancellationToken = {}) {
        if (body.empty()) {
            return Platform::Task<T>::FromResult(T{});
        }
        return Convert<T>([body = std::move(body)] { return JsonText::Read<T>(body); },
                          std::move(cancellationToken));
    }

protected:
    // Runs `conversion` away from the main thread and completes on the main
    // thread once it has run.
    virtual Platform::Task<> RunConversionAsync(std::function<void()> conversion,
                                                Platform::CancellationToken cancellationToken) = 0;

private:
    template <class R, class F>
    Platform::Task<R> Convert(F conversion, Platform::CancellationToken cancellationToken) {
        auto result = std::make_shared<std::optional<R>>();
        Platform::Task<> run = RunConversionAsync(
            [conversion = std::move(conversion), result]() mutable { result->emplace(conversion()); },
            std::move(cancellationToken));
        co_await run;
        co_return std::move(**result);
    }
};

} // namespace Companion
