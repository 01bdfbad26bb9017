#pragma once

#include "Common/SceneLoader/ISceneLoader.h"
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Container/Dependencies.h"

#include <memory>

namespace Companion {

// ISceneLoader over the engine's asset system; no state of its own, checks
// no arguments. A singleton of the application-wide scope.
class SceneLoader : public ISceneLoader {
public:
    using Inject = Platform::Dependencies<Platform::AssetSystem>;

    // Throws ArgumentNullException ("assetSystem").
    explicit SceneLoader(std::shared_ptr<Platform::AssetSystem> assetSystem);

    Platform::Task<SceneInstance> LoadSceneAsync(const std::string& sceneName, Platform::LoadSceneMode mode,
                                                 bool activeOnLoad,
                                                 Platform::CancellationToken cancellationToken = {}) override;
    Platform::Task<> UnloadSceneAsync(SceneInstance sceneInstance, Platform::UnloadSceneOptions options,
                                      Platform::CancellationToken cancellationToken = {}) override;

    static constexpr int LoadPriority = 100;

private:
    std::shared_ptr<Platform::AssetSystem> _assetSystem;
};

} // namespace Companion
