/*
 * Binds the asset loader into the container so that consumers depend on the interface and share
 * one instance.
 */
#include "Common/AssetsProvider/AssetsProviderInstaller.h"

#include "Common/AssetsProvider/AssetsProvider.h"
#include "Platform/Container/ContainerBuilder.h"

namespace Companion {

void AssetsProviderInstaller::Install(Platform::ContainerBuilder& builder) {
    builder.Register<AssetsProvider>(Platform::Lifetime::Singleton).As<IAssetsProvider>();
}

} // namespace Companion
