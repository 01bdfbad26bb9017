#pragma once

#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "VideoPlayer/IVideoPlayer.h"

namespace Companion {

// Wraps the scene's media-player component, which must outlive it (both
// live as long as the scene). Main thread only.
class VideoPlayer : public IVideoPlayer, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<Platform::MediaPlayer>;

    explicit VideoPlayer(std::shared_ptr<Platform::MediaPlayer> videoPlayer);

    Platform::ReadOnlyReactiveProperty<bool> IsPrepared() const override { return _isPrepared.AsReadOnly(); }
    Platform::MediaPlayer& MediaPlayer() const override { return *_videoPlayer; }
    Platform::Task<> PrepareVideo(MediaPath videoPath, Platform::CancellationToken token = {}) override;
    void PlayCurrentVideo() override;
    void Stop() override;

    // Completes the subscribers of IsPrepared.
    void Dispose() override;

    static Platform::MediaLocation ToLocation(MediaPathType type);

private:
    std::shared_ptr<Platform::MediaPlayer> _videoPlayer;
    Platform::ReactiveProperty<bool> _isPrepared{false};
};

} // namespace Companion
