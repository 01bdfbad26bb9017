/*
 * Opens a mixer stream for each output and closes it on destruction.
 */
#include "VideoPlayer/MixerAudioOutput.h"

namespace Companion {

// The mixer is kept by reference and must outlive this output, whose destructor still uses it.
MixerAudioOutput::MixerAudioOutput(Platform::AudioMixer& mixer, int sampleRate, int channels)
    : _mixer(mixer), _stream(mixer.OpenStream(sampleRate, channels)) {}

MixerAudioOutput::~MixerAudioOutput() {
    _mixer.CloseStream(_stream);
}

Platform::MediaPlayerAudioFactory MixerAudioOutput::Factory() {
    return [](int sampleRate, int channels) -> std::shared_ptr<Platform::MediaPlayerAudioOutput> {
        return std::make_shared<MixerAudioOutput>(Platform::Audio::Mixer(), sampleRate, channels);
    };
}

} // namespace Companion
