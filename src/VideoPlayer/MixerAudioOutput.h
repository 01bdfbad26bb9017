#pragma once

#include "Platform/Media/MediaPlayerAudio.h"
#include "Platform/Player/AudioMixer.h"

#include <memory>

namespace Companion {

// Plays a media player's sound through the player's mixer as one stream,
// closed when the output goes. Push on the main thread; the mixer reads
// from its own thread.
class MixerAudioOutput : public Platform::MediaPlayerAudioOutput {
public:
    MixerAudioOutput(Platform::AudioMixer& mixer, int sampleRate, int channels);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    void Push(std::span<const float> interleaved) override { _stream->Push(interleaved); }
    void Clear() override { _stream->Clear(); }

    // The factory the scene gives its media player: outputs on the
    // process-wide mixer.
    static Platform::MediaPlayerAudioFactory Factory();

private:
    Platform::AudioMixer& _mixer;
    std::shared_ptr<Platform::AudioStream> _stream;
};

} // namespace Companion
