#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The first screen in the scene scope: GreetingsWindow as IGreetingsWindow,
// made with the scope, a GreetingsWindowPresenter per opening,
// GreetingsWindowView.
class GreetingsWindowInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
