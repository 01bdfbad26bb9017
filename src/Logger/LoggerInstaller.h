#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The first installer of the application-wide scope: EngineLogger as a
// singleton entry point, resolvable as ILogger and as itself (the scope
// disposes it), and a build callback that sets the level to Information
// once the scope is built, so Verbose and Debug lines are dropped from then
// on. Main thread, while the scope is configured.
class LoggerInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
