/*
 * Registers the logger with the container and fixes its starting level.
 */
#include "Logger/LoggerInstaller.h"

#include "Logger/EngineLogger.h"
#include "Platform/Container/ContainerBuilder.h"

namespace Companion {

void LoggerInstaller::Install(Platform::ContainerBuilder& builder) {
    builder.RegisterEntryPoint<EngineLogger>().AsSelf().As<ILogger>();
    // Deferred to a callback because resolving needs the built scope.
    builder.RegisterBuildCallback([](Platform::IObjectResolver& resolver) {
        resolver.Resolve<ILogger>()->SetLogLevel(LogLevel::Information);
    });
}

} // namespace Companion
