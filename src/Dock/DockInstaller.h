#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The signed-in dock in the scene scope: IDock (Dock, one for the scene and
// an entry point), DockPresenter anew per opening, DockView.
class DockInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
