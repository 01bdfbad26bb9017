#pragma once

#include "Platform/Graphics/Sprite.h"
#include "TextureProvider/ITextureProvider.h"

#include <memory>

namespace Companion {

class TextureProviderExtensions {
public:
    TextureProviderExtensions() = delete;

    // A new sprite over the whole texture of `url` (pivot at the centre,
    // 100 pixels per unit), owned by the caller; the texture stays the
    // provider's. Throws ArgumentNullException ("textureProvider", "url")
    // at the call; a failed or cancelled load fails the task the same way.
    // Main thread only.
    static Platform::Task<std::shared_ptr<Platform::Sprite>>
    LoadSpriteAsync(ITextureProvider* textureProvider, const std::optional<Platform::Uri>& url,
                    ProgressReporter progress = {}, Platform::CancellationToken cancellationToken = {});
};

} // namespace Companion
