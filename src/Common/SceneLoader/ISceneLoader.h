#pragma once

#include "Common/SceneLoader/SceneInstance.h"
#include "Platform/Assets/LoadSceneMode.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"

#include <string>

namespace Companion {

// Loads and unloads scenes of the asset catalogue by key. Waits resume on
// the update phase and observe the caller's token (a cancellation ends the
// wait at the next poll; the load goes on). Failures of the asset system
// come through the task, neither caught nor logged. Main thread only.
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;

    // Load priority 100; the load's handle is released when the scene unloads.
    virtual Platform::Task<SceneInstance>
    LoadSceneAsync(const std::string& sceneName, Platform::LoadSceneMode mode, bool activeOnLoad,
                   Platform::CancellationToken cancellationToken = {}) = 0;
    virtual Platform::Task<> UnloadSceneAsync(SceneInstance sceneInstance,
                                              Platform::UnloadSceneOptions options,
                                              Platform::CancellationToken cancellationToken = {}) = 0;
};

} // namespace Companion
