#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// Registers SceneLoader as a singleton under ISceneLoader; the scope must
// offer the engine's AssetSystem.
class SceneLoaderInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
