#include "Scopes/MainGameScope.h"

#include "ApplicationUI/ApplicationUIInstaller.h"
#include "Services/QRScanner/QRCodeReader.h"
#include "Services/QRScanner/QRScannerService.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

std::vector<std::unique_ptr<IScopeInstaller>> MainGameScope::GetInstallers() const {
    std::vector<std::unique_ptr<IScopeInstaller>> installers;
    installers.push_back(std::make_unique<ApplicationUIInstaller>());
    return installers;
}

void MainGameScope::Configure(Platform::ContainerBuilder& builder) {
    for (const std::unique_ptr<IScopeInstaller>& installer : GetInstallers()) {
        installer->Install(builder);
    }
    ContainerWindowExtensions::RegisterWindowService(&builder, _sceneObjects.UIRoot.Get());
    builder.Register<QRScannerService>(Platform::Lifetime::Singleton)
        .AsImplementedInterfaces<IQRScannerService>();
    builder.Register([](Platform::IObjectResolver&) { return std::make_shared<QRCodeReader>(); },
                     Platform::Lifetime::Singleton);
}

void MainGameScope::OnDestroy() {
    DisposeScope();
}

} // namespace Companion
