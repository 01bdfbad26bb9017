/*
 * Makes a centred sprite from a texture that the provider loads by URL. LoadSpriteAsync checks its
 * arguments in a plain function, asks for the texture and hands the task to the MakeSprite
 * coroutine. Were it a coroutine itself, a null argument would surface through the task and not at
 * the call.
 */
#include "TextureProvider/TextureProviderExtensions.h"

#include "Platform/Core/Exceptions.h"

namespace Companion {

namespace {

Platform::Task<std::shared_ptr<Platform::Sprite>> MakeSprite(Platform::Task<Platform::TextureHandle> load) {
    Platform::TextureHandle texture = co_await load;
    const Platform::Rect rect{0, 0, static_cast<float>(texture->Width()),
                              static_cast<float>(texture->Height())};
    // A texture of 200 by 100 pixels gives a sprite of 2 by 1 units.
    co_return Platform::Sprite::Create(texture, rect, {0.5F, 0.5F}, 100.0F);
}

} // namespace

Platform::Task<std::shared_ptr<Platform::Sprite>>
TextureProviderExtensions::LoadSpriteAsync(ITextureProvider* textureProvider,
                                           const std::optional<Platform::Uri>& url, ProgressReporter progress,
                                           Platform::CancellationToken cancellationToken) {
    if (textureProvider == nullptr) {
        throw Platform::ArgumentNullException("textureProvider");
    }
    if (!url) {
        throw Platform::ArgumentNullException("url");
    }
    return MakeSprite(
        textureProvider->LoadTextureAsync(url, std::move(progress), std::move(cancellationToken)));
}

} // namespace Companion
