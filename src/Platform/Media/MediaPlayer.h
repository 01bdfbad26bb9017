#pragma once

// The scene's video player component: opens one media file at a time,
// shows its pictures in a texture at their presentation times while
// playing (on the loop's unscaled clock, at each Update), and pushes its
// sound to the audio output its owner supplies. Display surfaces show
// Texture(). Main thread only.

#include "Platform/Core/Event.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Media/MediaPlayerAudio.h"
#include "Platform/Media/VideoDecoder.h"
#include "Platform/Scene/Component.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// What a media path is relative to.
enum class MediaLocation {
    AbsolutePathOrUrl,
    RelativeToAssetsFolder,
    RelativeToPersistentDataFolder,
};

class MediaPlayer : public Component {
public:
    MediaPlayer();
    ~MediaPlayer() override;

    // The folders the relative locations resolve against (the player sets
    // them at start-up; by default "assets" and "." of the working folder).
    void SetFolders(std::filesystem::path assetsFolder, std::filesystem::path persistentDataFolder);
    void SetAudioOutputFactory(MediaPlayerAudioFactory factory) { _audioFactory = std::move(factory); }

    // Closes the open media, then opens `path` and shows its first picture;
    // playback starts at once when `autoPlay` is set. Only local files are
    // opened: an address with a scheme, a missing file or one that holds no
    // video ends in HasError() with LastError() telling why, and false.
    bool OpenMedia(MediaLocation location, const std::string& path, bool autoPlay = true);
    // Drops the media; the texture keeps its last picture.
    void CloseMedia();

    bool IsOpen() const { return _decoder != nullptr; }
    bool HasError() const { return _error.has_value(); }
    const std::string& LastError() const;

    // Starts or resumes playback of the open media (nothing without one).
    void Play();
    void Pause();
    // Ends playback and rewinds to the first picture.
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Starts again at the end instead of stopping.
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }

    // Seconds into the media.
    double Position() const { return _position; }
    // The picture shown; none before the first media opens.
    TextureHandle Texture() const { return _texture; }
    // Pictures shown since the media opened, the first one included.
    int FramesShown() const { return _framesShown; }

    // Raised when playback reaches the end without looping.
    Event<>& FinishedPlaying() { return _finished; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::filesystem::path Resolve(MediaLocation location, const std::string& path) const;
    // Reads the next picture into the pending slot; false at the end.
    bool ReadPending();
    void ShowPending();
    void Rewind();

    std::filesystem::path _assetsFolder = "assets";
    std::filesystem::path _persistentDataFolder = ".";
    MediaPlayerAudioFactory _audioFactory;
    std::shared_ptr<MediaPlayerAudioOutput> _audio;
    std::unique_ptr<VideoDecoder> _decoder;
    std::shared_ptr<Texture2D> _texture;
    std::vector<float> _heldSound;
    VideoFrame _pending;
    bool _hasPending = false;
    bool _playing = false;
    bool _loop = false;
    double _position = 0;
    int _framesShown = 0;
    std::optional<std::string> _error;
    Event<> _finished;
};

} // namespace Platform
