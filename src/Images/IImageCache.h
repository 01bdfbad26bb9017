#pragma once

#include "Images/ImageInfo.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"

#include <concepts>
#include <functional>
#include <string>
#include <utility>

namespace Companion {

// The get-or-produce disk store of decoded images. Main thread only.
class IImageCache {
public:
    using Producer = std::function<Platform::Task<ImageInfo>(Platform::CancellationToken)>;

    virtual ~IImageCache() = default;

    // The stored image of `key` when a fresh one is on disk, else
    // factory(state, token)'s image, stored before it is returned. `state`
    // is handed to the factory unchanged, so one shared factory that
    // captures nothing can serve every call. An empty key or a null factory
    // fails the task with an argument error; the factory's failures and
    // cancellations reach the caller unchanged.
    template <class TState, class Factory>
    requires std::invocable<Factory&, const TState&, Platform::CancellationToken> Platform::Task<ImageInfo>
    GetAsync(std::string key, TState state, Factory factory,
             Platform::CancellationToken cancellationToken = {}) {
        Producer producer;
        if (!IsNull(factory)) {
            producer = [state = std::move(state), factory](Platform::CancellationToken token) {
                return factory(state, std::move(token));
            };
        }
        return GetAsyncCore(std::move(key), std::move(producer), std::move(cancellationToken));
    }

protected:
    // GetAsync with the state bound into `producer` (empty when null).
    virtual Platform::Task<ImageInfo> GetAsyncCore(std::string key, Producer producer,
                                                   Platform::CancellationToken cancellationToken) = 0;

private:
    template <class Factory> static bool IsNull(const Factory& factory) {
        if constexpr (std::is_pointer_v<Factory>) {
            return factory == nullptr;
        } else if constexpr (requires { factory.operator bool(); }) {
            return !factory.operator bool();
        } else {
            return false;
        }
    }
};

} // namespace Companion
