#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The demonstration settings page in the scene scope: Policy as IPolicy
// (one for the scene), a PolicyPresenter per opening, PolicyView.
class PolicyWindowInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
