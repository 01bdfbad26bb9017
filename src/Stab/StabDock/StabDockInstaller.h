#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The demonstration dock in the scene scope: IStabDock (StabDock, one for
// the scene), StabDockPresenter anew per opening, StabDockView.
class StabDockInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
