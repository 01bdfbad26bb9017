#pragma once

// Where the mixer's sound goes: an SDL audio device with a window, or the
// null sink when headless (or when no device opens). The device is opened
// when the mixer first has something to play, not at start: finding one
// costs tens of milliseconds, more without a sound card. The null sink mixes
// and drops as much sound as the frame's time covers, so clips end and
// streams drain on the player's clock exactly as they would when heard.
// Main thread only; the device's callback runs on SDL's audio thread.

#include "Platform/Player/AudioMixer.h"

#include <SDL2/SDL.h>
#include <vector>

namespace Platform {

class AudioOutput {
public:
    // With `useDevice` the default output device is opened (SDL's audio
    // subsystem started) on the first Advance that finds sound to play; a
    // failure is logged as a warning and leaves the null sink.
    AudioOutput(AudioMixer& mixer, bool useDevice);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool HasDevice() const { return _device != 0; }

    // Called once a frame by the player: opens the device when sound first
    // plays; the null sink consumes `seconds` of sound, a device needs nothing.
    void Advance(double seconds);

private:
    void Open();

    static void Fill(void* self, Uint8* stream, int length);

    AudioMixer& _mixer;
    bool _wantsDevice;
    bool _audioStarted = false;
    SDL_AudioDeviceID _device = 0;
    double _owedFrames = 0;
    std::vector<float> _scratch;
};

} // namespace Platform
