#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Scene/Ref.h"
#include "VideoPlayer/IVideoPlayer.h"

namespace Companion {

// Wraps the scene's media-player component, which must outlive it (both
// live as long as the scene). Main thread only.
class VideoPlayer : public IVideoPlayer, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<Platform::MediaPlayer>;

    explicit VideoPlayer(std::shared_ptr<Platform::MediaPlayer> videoPlayer);
    // Ends a prepare still waiting for its media as cancelled, so it never
    // resumes into a freed player.
    ~VideoPlayer() override;
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    Platform::ReadOnlyReactiveProperty<bool> IsPrepared() const override { return _isPrepared.AsReadOnly(); }
    Platform::MediaPlayer& MediaPlayer() const override { return *_videoPlayer; }
    Platform::Task<> PrepareVideo(MediaPath videoPath, Platform::CancellationToken token = {}) override;
    void PlayCurrentVideo() override;
    void Stop() override;

    // Completes the subscribers of IsPrepared and ends a running prepare as
    // cancelled.
    void Dispose() override;

    static Platform::MediaLocation ToLocation(MediaPathType type);

private:
    std::shared_ptr<Platform::MediaPlayer> _videoPlayer;
    // Reads as none once the scene's component is destroyed.
    Platform::Ref<Platform::MediaPlayer> _component;
    Platform::ReactiveProperty<bool> _isPrepared{false};
    Platform::CancellationTokenSource _lifetime;
};

} // namespace Companion
