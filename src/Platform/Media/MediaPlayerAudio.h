#pragma once

// Where a media player's sound goes: the player pushes interleaved float
// samples at the rate and channel count the output was made for. The
// player's owner supplies outputs through a factory; without one the sound
// is not decoded. Push is called on the main thread.

#include <functional>
#include <memory>
#include <span>

namespace Platform {

class MediaPlayerAudioOutput {
public:
    virtual ~MediaPlayerAudioOutput() = default;
    virtual void Push(std::span<const float> interleaved) = 0;
    // Drops the samples not yet heard (stop, close, rewind).
    virtual void Clear() = 0;
};

// Makes the output for one opened media; may return null for silence.
using MediaPlayerAudioFactory =
    std::function<std::shared_ptr<MediaPlayerAudioOutput>(int sampleRate, int channels)>;

} // namespace Platform
