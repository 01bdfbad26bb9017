#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The second installer of the application-wide scope, all singletons:
// Application as an entry point and as IApplication, resolving its states
// from the scope being built; InitializationState; AuthenticationState.
// Main thread, while the scope is configured.
class ApplicationInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
