#pragma once

// TextureProvider as ITextureProvider: a singleton entry point of the
// application-wide scope, disposed with it. Needs IHttpClient, the request
// builder pool, IImageDecoder and IImageCache.

#include "Platform/Container/IInstaller.h"

namespace Companion {

class TextureProviderProjectInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
