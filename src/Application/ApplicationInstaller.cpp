/*
 * Wires the start-up state machine into a container: a factory builds the machine by hand, while
 * its two states are registered by type. The machine finds its states through the resolver it is
 * given.
 */
#include "Application/ApplicationInstaller.h"

#include "Application/Impls/Application.h"
#include "Application/Impls/States/AuthenticationState.h"
#include "Application/Impls/States/InitializationState.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Veltrane/Integrations/ContainerStateResolver.h"

namespace Companion {

void ApplicationInstaller::Install(Platform::ContainerBuilder& builder) {
    builder
        .RegisterEntryPoint([](Platform::IObjectResolver& resolver) {
            // The container's resolver is fetched as a shared pointer because the reference passed
            // to the factory carries no ownership.
            return std::make_shared<Application>(std::make_shared<Veltrane::ContainerStateResolver>(
                                                     resolver.Resolve<Platform::IObjectResolver>()),
                                                 resolver.Resolve<ILogger>());
        })
        .As<IApplication>();
    builder.Register<InitializationState>(Platform::Lifetime::Singleton);
    builder.Register<AuthenticationState>(Platform::Lifetime::Singleton);
}

} // namespace Companion
