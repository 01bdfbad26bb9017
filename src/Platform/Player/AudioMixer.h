#pragma once

// Mixes clips and pushed streams into the player's stereo output at
// OutputSampleRate. Play, Stop and the streams are for any thread (clips
// from the main thread, video sound from its decoder); Mix is called by the
// output: SDL's audio thread with a window, the player's frame loop with the
// null sink when headless, so clips still end on the player's clock.

#include "Platform/Player/AudioClip.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Platform {

// Samples a producer pushes as it decodes them (a video's sound). Any
// thread. Samples are converted to the output rate as they are mixed; a
// stream that runs dry is silent until more arrives.
class AudioStream {
public:
    // Throws ArgumentOutOfRangeException for a rate or channel count below 1.
    AudioStream(int sampleRate, int channels);

    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }

    // Appends interleaved samples; a trailing partial frame is dropped.
    void Push(std::span<const float> interleaved);
    // Whole frames not yet mixed.
    std::size_t QueuedFrames() const;
    void Clear();

    float Volume() const;
    void SetVolume(float volume);

private:
    friend class AudioMixer;
    // Adds this stream's next `frames` output frames into `output` (stereo).
    void MixInto(std::span<float> output, double step);

    const int _sampleRate;
    const int _channels;
    mutable std::mutex _mutex;
    std::deque<float> _samples;
    double _position = 0;
    float _volume = 1;
};

using AudioVoiceId = std::uint64_t;

class AudioMixer {
public:
    static constexpr int OutputSampleRate = 48000;
    static constexpr int OutputChannels = 2;

    // Starts `clip` and returns its voice (never 0). A null or empty clip
    // plays nothing and returns 0. Mono plays on both sides; beyond two
    // channels the first two are used.
    AudioVoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1, bool loop = false);
    // Stops the voice; unknown or finished voices are ignored.
    void Stop(AudioVoiceId voice);
    void StopAll();
    // False once the voice has ended or was stopped.
    bool IsPlaying(AudioVoiceId voice) const;
    // True while no voice plays and no stream is open.
    bool IsSilent() const;

    // A stream mixed until it is removed; the caller keeps it and pushes into it.
    std::shared_ptr<AudioStream> OpenStream(int sampleRate, int channels);
    void CloseStream(const std::shared_ptr<AudioStream>& stream);

    // Overwrites `output` (interleaved stereo) with the next frames of every
    // voice and stream, clamped to -1..1.
    void Mix(std::span<float> output);

private:
    struct Voice {
        AudioVoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        double position = 0;
    };

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    std::vector<std::shared_ptr<AudioStream>> _streams;
    AudioVoiceId _nextId = 1;
};

// The process-wide mixer the player's output plays.
class Audio {
public:
    Audio() = delete;
    static AudioMixer& Mixer();
};

} // namespace Platform
