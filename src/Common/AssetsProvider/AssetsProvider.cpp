/*
 * Forwards instantiation, loading and release to the asset system and hands its asynchronous
 * operations back as tasks. Keys and instances are checked here before the asset system is called.
 */
#include "Common/AssetsProvider/AssetsProvider.h"

namespace Companion {

AssetsProvider::AssetsProvider(std::shared_ptr<Platform::AssetSystem> assetSystem)
    : _assetSystem(std::move(assetSystem)) {
    Platform::ThrowIfNull(_assetSystem, "assetSystem");
}

Platform::Task<Platform::Ref<Platform::GameObject>>
AssetsProvider::InstantiateAsync(const std::string& key, Platform::Transform* parent,
                                 bool instantiateInWorldSpace,
                                 Platform::CancellationToken cancellationToken) {
    // This is a plain function, not a coroutine, so an empty key throws at the call and not
    // through the returned task.
    ThrowIfEmptyKey(key);
    return _assetSystem->InstantiateAsync(key, parent, instantiateInWorldSpace)
        .ToTask(std::move(cancellationToken));
}

Platform::Task<Platform::Ref<Platform::GameObject>>
AssetsProvider::InstantiateAsync(const std::string& key, glm::vec3 position, glm::quat rotation,
                                 Platform::Transform* parent, Platform::CancellationToken cancellationToken) {
    ThrowIfEmptyKey(key);
    return _assetSystem->InstantiateAsync(key, position, rotation, parent)
        .ToTask(std::move(cancellationToken));
}

void AssetsProvider::ReleaseInstance(Platform::GameObject* instance) {
    // An object whose destruction has already been requested is treated like null and never
    // reaches the asset system.
    if (instance == nullptr || instance->IsDestroyRequested()) {
        throw Platform::ArgumentNullException("instance");
    }
    // The asset system's success flag says nothing the caller could act on.
    static_cast<void>(_assetSystem->ReleaseInstance(*instance));
}

// The callable decides what to load and how; this method only lends it the asset system, so it
// needs no knowledge of the asset's type.
Platform::Task<std::shared_ptr<const void>> AssetsProvider::LoadErased(const AssetLoad& load) {
    return load(*_assetSystem);
}

void AssetsProvider::ReleaseAssetErased(const std::shared_ptr<const void>& asset) {
    static_cast<void>(_assetSystem->Release(asset));
}

} // namespace Companion
