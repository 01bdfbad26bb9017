#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// Registers AssetsProvider as a singleton under IAssetsProvider; the scope
// must offer the engine's AssetSystem.
class AssetsProviderInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
