#pragma once

#include "Images/IImageCache.h"
#include "Platform/Core/Exceptions.h"

namespace Companion {

class ImageCacheExtensions {
public:
    ImageCacheExtensions() = delete;

    // IImageCache::GetAsync with a producer that takes only the token.
    // Throws at the call: ArgumentNullException ("cache"), ArgumentException
    // "Cannot be null or empty" ("key"), ArgumentNullException ("factory").
    static Platform::Task<ImageInfo> GetAsync(IImageCache* cache, std::string key,
                                              IImageCache::Producer factory,
                                              Platform::CancellationToken cancellationToken = {}) {
        if (cache == nullptr) {
            throw Platform::ArgumentNullException("cache");
        }
        if (key.empty()) {
            throw Platform::ArgumentException("Cannot be null or empty", "key");
        }
        if (!factory) {
            throw Platform::ArgumentNullException("factory");
        }
        return cache->GetAsync(std::move(key), std::move(factory), &CallProducer,
                               std::move(cancellationToken));
    }

private:
    static Platform::Task<ImageInfo> CallProducer(const IImageCache::Producer& producer,
                                                  Platform::CancellationToken cancellationToken) {
        return producer(std::move(cancellationToken));
    }
};

} // namespace Companion
