/*
 * Pulls blocks out of the mixer, from SDL's audio callback when a device is open and from Advance
 * when none is. Only one of the two may do so at a time: a second reader would take away frames
 * the device should play, which is why Advance returns early once there is a device.
 */
#include "Platform/Player/AudioOutput.h"

#include "Platform/Log/Debug.h"

#include <span>
#include <string>

namespace Platform {

AudioOutput::AudioOutput(AudioMixer& mixer, bool useDevice) : _mixer(mixer), _wantsDevice(useDevice) {}

void AudioOutput::Open() {
    // Cleared before the attempt, so a failed open is not tried again every frame.
    _wantsDevice = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No audio output, sound is dropped: ") + SDL_GetError());
        return;
    }
    _audioStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::OutputSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::OutputChannels;
    wanted.samples = 1024;
    wanted.callback = &AudioOutput::Fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (_device == 0) {
        Debug::LogWarning(std::string("No audio output, sound is dropped: ") + SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(_device, 0);
}

AudioOutput::~AudioOutput() {
    // Closing comes first, as it ends the callback that uses this object and the mixer.
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
    }
    if (_audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOutput::Advance(double seconds) {
    if (_wantsDevice && !_mixer.IsSilent()) {
        Open();
    }
    if (_device != 0 || seconds <= 0) {
        return;
    }
    // The fraction is carried over: 1/144 s is 333.33 frames, of which 333 are mixed now and a
    // third is kept.
    _owedFrames += seconds * AudioMixer::OutputSampleRate;
    const auto frames = static_cast<std::size_t>(_owedFrames);
    _owedFrames -= static_cast<double>(frames);
    _scratch.resize(frames * AudioMixer::OutputChannels);
    _mixer.Mix(_scratch);
}

void AudioOutput::Fill(void* self, Uint8* stream, int length) {
    auto* output = static_cast<AudioOutput*>(self);
    std::span<float> samples(reinterpret_cast<float*>(stream),
                             static_cast<std::size_t>(length) / sizeof(float));
    output->_mixer.Mix(samples);
}

} // namespace Platform
