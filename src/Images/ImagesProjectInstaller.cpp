/*
 * Registers the decoder as a plain singleton and the cache as an entry point, so the container
 * also drives the cache's lifetime.
 */
#include "Images/ImagesProjectInstaller.h"

#include "Images/ImageCache.h"
#include "Images/ImageDecoder.h"
#include "Platform/Container/ContainerBuilder.h"

namespace Companion {

void ImagesProjectInstaller::Install(Platform::ContainerBuilder& builder) {
    builder.Register<ImageDecoder>(Platform::Lifetime::Singleton).As<IImageDecoder>();
    builder.RegisterEntryPoint<ImageCache>().As<IImageCache>();
}

} // namespace Companion
