#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The documents page in the scene scope: MainPolicy as IMainPolicy (one for
// the scene), a MainPolicyPresenter per opening, MainPolicyView.
class MainPolicyWindowInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
