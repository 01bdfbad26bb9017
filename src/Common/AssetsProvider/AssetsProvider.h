#pragma once

#include "Common/AssetsProvider/IAssetsProvider.h"
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Container/Dependencies.h"

#include <memory>

namespace Companion {

// IAssetsProvider over the engine's asset system; keeps no state of its own.
// A singleton of the application-wide scope. Main thread only.
class AssetsProvider : public IAssetsProvider {
public:
    using Inject = Platform::Dependencies<Platform::AssetSystem>;

    // Throws ArgumentNullException ("assetSystem").
    explicit AssetsProvider(std::shared_ptr<Platform::AssetSystem> assetSystem);

    Platform::Task<Platform::Ref<Platform::GameObject>>
    InstantiateAsync(const std::string& key, Platform::Transform* parent, bool instantiateInWorldSpace,
                     Platform::CancellationToken cancellationToken = {}) override;
    Platform::Task<Platform::Ref<Platform::GameObject>>
    InstantiateAsync(const std::string& key, glm::vec3 position, glm::quat rotation,
                     Platform::Transform* parent,
                     Platform::CancellationToken cancellationToken = {}) override;
    void ReleaseInstance(Platform::GameObject* instance) override;

    Platform::Task<std::shared_ptr<const void>> LoadErased(const AssetLoad& load) override;
    void ReleaseAssetErased(const std::shared_ptr<const void>& asset) override;

private:
    std::shared_ptr<Platform::AssetSystem> _assetSystem;
};

} // namespace Companion
