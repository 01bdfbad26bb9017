/*
 * Copies the bound player's current texture into the sibling RawImage, once on binding and again
 * at each late update, and writes only when the handle differs.
 */
#include "VideoPlayer/VideoDisplay.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/RawImage.h"

namespace Companion {

void VideoDisplay::SetPlayer(Platform::MediaPlayer* player) {
    _player = player;
    Refresh();
}

void VideoDisplay::LateUpdate() {
    Refresh();
}

void VideoDisplay::Refresh() {
    auto* image = GetComponent<Platform::RawImage>();
    if (image == nullptr) {
        return;
    }
    // With no player, the default handle is what gets compared and assigned, which clears the
    // picture.
    Platform::TextureHandle texture = _player ? _player->Texture() : Platform::TextureHandle();
    if (!(image->Texture() == texture)) {
        image->SetTexture(texture);
    }
}

} // namespace Companion
