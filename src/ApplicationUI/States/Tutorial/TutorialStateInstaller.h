#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The tutorial states, singletons of the scene scope under their own
// classes: welcome, steps, headset activation.
class TutorialStateInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
