#pragma once

// The scene's one video player: prepares a media without playing it,
// plays and stops it, and hands out the media-player component that
// display surfaces show. Main thread only.

#include "Db/MediaPathConfig/MediaPath.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"

namespace Companion {

class IVideoPlayer {
public:
    virtual ~IVideoPlayer() = default;

    // False while a media is being opened, true once it is open.
    virtual Platform::ReadOnlyReactiveProperty<bool> IsPrepared() const = 0;
    // The component, for binding display surfaces; owned by the scene.
    virtual Platform::MediaPlayer& MediaPlayer() const = 0;
    // Closes the open media and opens `videoPath` without playing it;
    // completes once it is open. A media that cannot be opened fails the
    // task (InvalidOperationException with the player's reason); a
    // cancelled token ends it cancelled with IsPrepared false.
    virtual Platform::Task<> PrepareVideo(MediaPath videoPath, Platform::CancellationToken token = {}) = 0;
    // Starts or resumes the open media; nothing without one.
    virtual void PlayCurrentVideo() = 0;
    virtual void Stop() = 0;
};

} // namespace Companion
