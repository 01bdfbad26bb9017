#pragma once

// Loads, instantiates and releases assets of the asset catalogue by key.
// Every wait resumes on the update phase and observes the caller's token: a
// cancelled token ends the wait with OperationCanceledException at the next
// poll, while the asset system's operation runs on (it is neither aborted
// nor released; an object it still makes stays in the scene). Main thread
// only.

#include "Platform/Assets/AssetSystem.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/TypeName.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Transform.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace Companion {

class IAssetsProvider {
public:
    // Starts a typed load on the asset system and returns the wait for it.
    using AssetLoad = std::function<Platform::Task<std::shared_ptr<const void>>(Platform::AssetSystem&)>;

    virtual ~IAssetsProvider() = default;

    // The data asset of type TObject under `key`. An empty key throws
    // ArgumentException "Cannot be null or empty" ("key") at the call.
    template <class TObject>
    Platform::Task<std::shared_ptr<const TObject>>
    LoadAsync(const std::string& key, Platform::CancellationToken cancellationToken = {}) {
        ThrowIfEmptyKey(key);
        return Cast<TObject>(LoadErased([key, cancellationToken](Platform::AssetSystem& system) {
            return Erase<TObject>(system.LoadAssetAsync<TObject>(key).ToTask(cancellationToken));
        }));
    }

    // A new object built from `key` as the last child of `parent` (a root of
    // the active scene when null), tracked so ReleaseInstance alone releases
    // it. An empty key throws at the call, as for LoadAsync.
    virtual Platform::Task<Platform::Ref<Platform::GameObject>>
    InstantiateAsync(const std::string& key, Platform::Transform* parent, bool instantiateInWorldSpace,
                     Platform::CancellationToken cancellationToken = {}) = 0;
    // The same at the world `position` and `rotation`.
    virtual Platform::Task<Platform::Ref<Platform::GameObject>>
    InstantiateAsync(const std::string& key, glm::vec3 position, glm::quat rotation,
                     Platform::Transform* parent, Platform::CancellationToken cancellationToken = {}) = 0;

    // Gives back one load of `asset`. Null throws ArgumentNullException ("asset").
    template <class TObject> void ReleaseAsset(const std::shared_ptr<const TObject>& asset) {
        Platform::ThrowIfNull(asset, "asset");
        ReleaseAssetErased(asset);
    }

    // Releases (destroys) a tracked instance. A null instance, or one already
    // destroyed or being destroyed, throws ArgumentNullException ("instance").
    virtual void ReleaseInstance(Platform::GameObject* instance) = 0;

    // For implementations: runs `load` on their asset system.
    virtual Platform::Task<std::shared_ptr<const void>> LoadErased(const AssetLoad& load) = 0;
    virtual void ReleaseAssetErased(const std::shared_ptr<const void>& asset) = 0;

    static void ThrowIfEmptyKey(const std::string& key) {
        if (key.empty()) {
            throw Platform::ArgumentException("Cannot be null or empty", "key");
        }
    }

private:
    template <class TObject>
    static Platform::Task<std::shared_ptr<const void>>
    Erase(Platform::Task<std::shared_ptr<const TObject>> load) {
        std::shared_ptr<const TObject> asset = co_await load;
        co_return std::shared_ptr<const void>(std::move(asset));
    }
    template <class TObject>
    static Platform::Task<std::shared_ptr<const TObject>>
    Cast(Platform::Task<std::shared_ptr<const void>> load) {
        std::shared_ptr<const void> asset = co_await load;
        co_return std::static_pointer_cast<const TObject>(std::move(asset));
    }
};

} // namespace Companion
