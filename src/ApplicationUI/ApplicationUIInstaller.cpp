#include "ApplicationUI/ApplicationUIInstaller.h"

#include "ApplicationUI/ApplicationUI.h"
#include "ApplicationUI/States/GreetingsWindowState.h"
#include "ApplicationUI/States/MainPolicyState.h"
#include "ApplicationUI/States/RequestCameraPermissionState.h"
#include "ApplicationUI/States/ScanWindowState.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Veltrane/Integrations/ContainerStateResolver.h"

namespace Companion {

void ApplicationUIInstaller::Install(Platform::ContainerBuilder& builder) {
    builder
        .RegisterEntryPoint([](Platform::IObjectResolver& resolver) {
            return std::make_shared<ApplicationUI>(resolver.Resolve<ILogger>(),
                                                   std::make_shared<Veltrane::ContainerStateResolver>(
                                                       resolver.Resolve<Platform::IObjectResolver>()));
        })
        .As<IApplicationUI>();
    builder.Register<MainPolicyState>(Platform::Lifetime::Singleton);
    builder.Register<GreetingsWindowState>(Platform::Lifetime::Singleton);
    builder.Register<RequestCameraPermissionState>(Platform::Lifetime::Singleton);
    builder.Register<ScanWindowState>(Platform::Lifetime::Singleton);
}

} // namespace Companion
