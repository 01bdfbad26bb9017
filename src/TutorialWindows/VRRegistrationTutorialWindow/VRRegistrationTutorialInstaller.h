#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The headset activation window in the scene scope: IVRRegistrationTutorial
// (one for the scene), its presenter anew per opening, its view.
class VRRegistrationTutorialInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
