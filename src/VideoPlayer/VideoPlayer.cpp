#include "VideoPlayer/VideoPlayer.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Core/Exceptions.h"

namespace Companion {

VideoPlayer::VideoPlayer(std::shared_ptr<Platform::MediaPlayer> videoPlayer)
    : _videoPlayer(std::move(videoPlayer)) {}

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
    while (!_videoPlayer->IsOpen()) {
        if (_videoPlayer->HasError()) {
            throw Platform::InvalidOperationException(_videoPlayer->LastError());
        }
        Platform::Task<> frame = Platform::EndOfFrame(token);
        co_await frame;
    }
    _isPrepared.SetValue(true);
}

void VideoPlayer::PlayCurrentVideo() {
    _videoPlayer->Play();
}

void VideoPlayer::Stop() {
    _videoPlayer->Stop();
}

void VideoPlayer::Dispose() {
    _isPrepared.Dispose();
}

} // namespace Companion
