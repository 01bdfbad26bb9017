#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The loading screen in the scene scope: ILoadingScreen (one for the
// scene), its presenter anew per opening, LoadingScreenView.
class LoadingScreenInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
