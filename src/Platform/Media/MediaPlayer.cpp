/*
 * Plays a media file by keeping one decoded picture ahead of the one on the texture. ReadPending
 * fills the pending slot, ShowPending uploads and empties it, and Update repeats the pair while
 * the pending picture's time has been reached; an empty slot there means the end. Reading pictures
 * also delivers sound through the handler set in OpenMedia, so sound arrives slightly ahead and is
 * held back whenever playback is off.
 */
#include "Platform/Media/MediaPlayer.h"

#include "Platform/Async/Time.h"
#include "Platform/Core/Exceptions.h"

#include <system_error>

namespace Platform {

namespace {

// Bounds the pictures one Update may skip through after a long stall; the
// picture then jumps instead of catching up.
constexpr int MaxPicturesPerUpdate = 30;

bool HasScheme(const std::string& path) {
    const std::size_t colon = path.find("://");
    return colon != std::string::npos && colon > 0;
}

} // namespace

MediaPlayer::MediaPlayer() = default;

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::SetFolders(std::filesystem::path assetsFolder, std::filesystem::path persistentDataFolder) {
    _assetsFolder = std::move(assetsFolder);
    _persistentDataFolder = std::move(persistentDataFolder);
}

const std::string& MediaPlayer::LastError() const {
    static const std::string none;
    return _error ? *_error : none;
}

// An absolute `path` replaces the folder, since that is how the path operator / joins.
std::filesystem::path MediaPlayer::Resolve(MediaLocation location, const std::string& path) const {
    switch (location) {
    case MediaLocation::RelativeToAssetsFolder:
        return _assetsFolder / path;
    case MediaLocation::RelativeToPersistentDataFolder:
        return _persistentDataFolder / path;
    case MediaLocation::AbsolutePathOrUrl:
        break;
    }
    return path;
}

bool MediaPlayer::OpenMedia(MediaLocation location, const std::string& path, bool autoPlay) {
    CloseMedia();
    _error.reset();
    if (path.empty() || HasScheme(path)) {
        _error = "Only local media files can be opened: '" + path + "'";
        return false;
    }
    const std::filesystem::path file = Resolve(location, path);
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        _error = "The media file '" + file.string() + "' does not exist";
        return false;
    }
    try {
        _decoder = std::make_unique<VideoDecoder>(file);
    } catch (const std::exception& failure) {
        _error = ExceptionText(failure);
        return false;
    }
    if (_decoder->AudioChannels() > 0 && _audioFactory) {
        _audio = _audioFactory(_decoder->AudioSampleRate(), _decoder->AudioChannels());
    }
    // The handler must be in place before the first ReadPending, because the decoder skips sound
    // while it has none.
    if (_audio) {
        // Sound read ahead while paused waits for playback to start.
        _decoder->SetAudioHandler([this](std::span<const float> samples) {
            if (_playing) {
                _audio->Push(samples);
            } else {
                _heldSound.insert(_heldSound.end(), samples.begin(), samples.end());
            }
        });
    }
    if (!_texture || _texture->Width() != _decoder->Width() || _texture->Height() != _decoder->Height()) {
        if (_texture) {
            _texture->Destroy();
        }
        _texture = Texture2D::Create(_decoder->Width(), _decoder->Height());
    }
    _position = 0;
    _framesShown = 0;
    if (!ReadPending()) {
        // Set before closing, which leaves the error alone.
        _error = "The media file '" + file.string() + "' holds no picture";
        CloseMedia();
        return false;
    }
    ShowPending();
    // Update takes an empty slot for the end, so the second picture is read right away.
    ReadPending();
    if (autoPlay) {
        Play();
    }
    return true;
}

void MediaPlayer::CloseMedia() {
    _playing = false;
    _heldSound.clear();
    if (_audio) {
        // The output is shared and may outlive this reference, so its unheard samples are dropped
        // first.
        _audio->Clear();
    }
    _audio.reset();
    _decoder.reset();
    _hasPending = false;
    _position = 0;
}

void MediaPlayer::Play() {
    if (!_decoder) {
        return;
    }
    _playing = true;
    // Held sound goes out before later reads push newer samples, which keeps it in order.
    if (_audio && !_heldSound.empty()) {
        _audio->Push(_heldSound);
    }
    _heldSound.clear();
}

void MediaPlayer::Pause() {
    _playing = false;
}

void MediaPlayer::Stop() {
    _playing = false;
    if (!_decoder) {
        return;
    }
    Rewind();
}

// Needs an open decoder. Old sound is cleared before reading, since the reads already bring in
// sound from the start. `_playing` is left as it is, so a loop plays on.
void MediaPlayer::Rewind() {
    _heldSound.clear();
    if (_audio) {
        _audio->Clear();
    }
    _decoder->Rewind();
    _position = 0;
    if (ReadPending()) {
        ShowPending();
        ReadPending();
    }
}

bool MediaPlayer::ReadPending() {
    _hasPending = _decoder->ReadFrame(_pending);
    return _hasPending;
}

void MediaPlayer::ShowPending() {
    if (_pending.Width == _texture->Width() && _pending.Height == _texture->Height()) {
        _texture->SetPixels(_pending.Pixels);
        _texture->Apply(false);
    }
    ++_framesShown;
    _hasPending = false;
}

void MediaPlayer::Update() {
    if (!_playing || !_decoder) {
        return;
    }
    _position += Time::UnscaledDeltaTime();
    // With pictures every 0.04 s and the position moving from 1.00 to 1.13, those at 1.04, 1.08
    // and 1.12 are shown in turn and 1.16 stays pending.
    for (int shown = 0; shown < MaxPicturesPerUpdate; ++shown) {
        if (!_hasPending) {
            if (_loop) {
                Rewind();
                return;
            }
            // Cleared before the event, so that a listener may open and start other media;
            // returning at once leaves that new state untouched.
            _playing = false;
            _finished.Invoke();
            return;
        }
        if (_pending.Time > _position) {
            return;
        }
        ShowPending();
        ReadPending();
    }
}

void MediaPlayer::OnDestroy() {
    CloseMedia();
    if (_texture) {
        _texture->Destroy();
    }
}

} // namespace Platform
