#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The home window in the scene scope: IMainWindow (one model for the
// scene), MainWindowPresenter, MainWindowView.
class MainWindowInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
