#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The welcome screen in the scene scope: IWelcomeTutorial (one for the
// scene), its presenter anew per opening, WelcomeTutorialView.
class WelcomeTutorialInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
