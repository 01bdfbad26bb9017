#pragma once

#include "Platform/Player/AudioClip.h"
#include "Platform/Player/AudioMixer.h"

#include <cstddef>
#include <memory>

namespace Platform {
class AudioStream;
}

namespace Companion {

// Plays one clip at a time into a mixer stream, with pause and a movable
// position. Feed() keeps a short lead of samples queued; the position is
// what the mixer has taken so far, so it stops with a pause and moves with
// a jump. Main thread only.
class MusicAudioSource {
public:
    explicit MusicAudioSource(Platform::AudioMixer& mixer);
    ~MusicAudioSource();
    MusicAudioSource(const MusicAudioSource&) = delete;
    MusicAudioSource& operator=(const MusicAudioSource&) = delete;

    // From the start; a null clip stops the sound.
    void Play(std::shared_ptr<const Platform::AudioClip> clip);
    void Pause();
    void UnPause();
    void Stop();

    // Seconds heard of the clip; 0 without one.
    double Time() const;
    // Clamped to [0, Length()].
    void SetTime(double seconds);
    double Length() const { return _clip ? _clip->LengthSeconds() : 0.0; }
    bool HasClip() const { return _clip != nullptr; }
    bool IsPaused() const { return _paused; }

    // Queues the next samples; call once a frame.
    void Feed();

private:
    std::size_t HeardFrames() const;

    Platform::AudioMixer& _mixer;
    std::shared_ptr<Platform::AudioStream> _stream;
    std::shared_ptr<const Platform::AudioClip> _clip;
    // The next clip frame to queue.
    std::size_t _nextFrame = 0;
    bool _paused = false;
};

} // namespace Companion
