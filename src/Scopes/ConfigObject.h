#pragma once

// One configuration asset of the application-wide scope: registered as a
// ready-made singleton under the interfaces its class implements. An empty
// object stands for an asset that is missing. Main thread.

#include "Platform/Container/ContainerBuilder.h"

#include <functional>
#include <memory>
#include <utility>

namespace Companion {

class ConfigObject {
public:
    // A missing asset.
    ConfigObject() = default;

    // `asset` under each of TInterfaces; a null asset gives a missing one.
    template <class TAsset, class... TInterfaces> static ConfigObject Of(std::shared_ptr<TAsset> asset) {
        static_assert(sizeof...(TInterfaces) > 0, "Name the interfaces the asset implements.");
        ConfigObject object;
        if (asset != nullptr) {
            object._register = [asset = std::move(asset)](Platform::ContainerBuilder& builder) {
                builder.RegisterInstance(asset).template As<TInterfaces...>();
            };
        }
        return object;
    }

    bool IsMissing() const { return !_register; }
    // Does nothing for a missing asset.
    void Register(Platform::ContainerBuilder& builder) const {
        if (_register) {
            _register(builder);
        }
    }

private:
    std::function<void(Platform::ContainerBuilder&)> _register;
};

} // namespace Companion
