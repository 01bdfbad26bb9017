#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The step tutorial in the scene scope: ITutorialWindowModel (one for the
// scene), its presenter anew per opening, TutorialWindowView.
class TutorialWindowInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
