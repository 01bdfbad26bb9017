#pragma once

// The codec and the disk cache of the application-wide scope: ImageDecoder
// as IImageDecoder and ImageCache as IImageCache, both singletons, the
// cache an entry point (initialised when the scope is built, disposed with
// it). Needs ISqlService and ILogger.

#include "Platform/Container/IInstaller.h"

namespace Companion {

class ImagesProjectInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
