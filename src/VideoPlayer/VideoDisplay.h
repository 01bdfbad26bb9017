#pragma once

#include "Platform/Media/MediaPlayer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"

namespace Companion {

// A display surface: shows the picture of the bound media player in the
// RawImage of its own object, following the player's texture at each late
// update. Main thread only.
class VideoDisplay : public Platform::Component {
public:
    // Binds the surface to `player` (none clears the picture).
    void SetPlayer(Platform::MediaPlayer* player);
    Platform::MediaPlayer* Player() const { return _player.Get(); }

protected:
    void LateUpdate() override;

private:
    void Refresh();

    Platform::Ref<Platform::MediaPlayer> _player;
};

} // namespace Companion
