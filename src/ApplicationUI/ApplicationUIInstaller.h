#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// Registers the user-interface state machine in the scene scope: ApplicationUI
// as an entry point and as IApplicationUI, resolving its states from that
// scope; the user-interface states are registered after it. Main thread,
// while the scope is configured.
class ApplicationUIInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
