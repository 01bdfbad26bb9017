/*
 * Binds TextureProvider to ITextureProvider, so that consumers depend on the interface and not on
 * the HTTP-backed class.
 */
#include "TextureProvider/TextureProviderProjectInstaller.h"

#include "Platform/Container/ContainerBuilder.h"
#include "TextureProvider/TextureProvider.h"

namespace Companion {

void TextureProviderProjectInstaller::Install(Platform::ContainerBuilder& builder) {
    builder.RegisterEntryPoint<TextureProvider>().As<ITextureProvider>();
}

} // namespace Companion
