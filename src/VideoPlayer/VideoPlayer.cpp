#include "VideoPlayer/VideoPlayer.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Core/Exceptions.h"

namespace Companion {

VideoPlayer::VideoPlayer(std::shared_ptr<Platform::MediaPlayer> videoPlayer)
    : _videoPlayer(std::move(videoPlayer)) {
    if (_videoPlayer) {
        _component = Platform::Ref<Platform::MediaPlayer>(*_videoPlayer);
    }
}

VideoPlayer::~VideoPlayer() {
    _lifetime.Cancel();
}

Platform::MediaLocation VideoPlayer::ToLocation(MediaPathType type) {
    switch (type) {
    case MediaPathType::AbsolutePathOrUrl:
        return Platform::MediaLocation::AbsolutePathOrUrl;
    case MediaPathType::RelativeToPersistentDataFolder:
        return Platform::MediaLocation::RelativeToPersistentDataFolder;
    case MediaPathType::RelativeToAssetsFolder:
        break;
    }
    return Platform::MediaLocation::RelativeToAssetsFolder;
}

Platform::Task<> VideoPlayer::PrepareVideo(MediaPath videoPath, Platform::CancellationToken token) {
    if (!_component) {
        throw Platform::ObjectDisposedException("The media player was destroyed with its scene");
    }
    if (_videoPlayer->IsOpen()) {
        _videoPlayer->CloseMedia();
    }
    _isPrepared.SetValue(false);
    // A caller that gave up before the media is open gets a cancellation,
    // never a prepared player it no longer waits for.
    token.ThrowIfCancellationRequested();
    if (!_videoPlayer->OpenMedia(ToLocation(videoPath.Type), videoPath.Path, false)) {
        throw Platform::InvalidOperationException(_videoPlayer->LastError());
    }
    // The frame waits end with this player too, and the component is looked
    // at again only while its scene still has it.
    Platform::CancellationTokenSource waits =
        Platform::CancellationTokenSource::CreateLinkedTokenSource({token, _lifetime.Token()});
    const Platform::CancellationToken waitToken = waits.Token();
    while (!_videoPlayer->IsOpen()) {
        if (_videoPlayer->HasError()) {
            throw Platform::InvalidOperationException(_videoPlayer->LastError());
        }
        Platform::Task<> frame = Platform::EndOfFrame(waitToken);
        co_await frame;
        if (!_component) {
            throw Platform::ObjectDisposedException(
                "The media player was destroyed while a video was prepared");
        }
    }
    _isPrepared.SetValue(true);
}

void VideoPlayer::PlayCurrentVideo() {
    if (_component) {
        _videoPlayer->Play();
    }
}

void VideoPlayer::Stop() {
    // A state's exit may stop the video after the scene has gone.
    if (_component) {
        _videoPlayer->Stop();
    }
}

void VideoPlayer::Dispose() {
    _lifetime.Cancel();
    _isPrepared.Dispose();
}

} // namespace Companion
