/*
 * Adds up playing voices and open streams into stereo float blocks, converting sample rates by
 * linear interpolation. Each source keeps a fractional read position in its own frames, which
 * moves by source rate / output rate per output frame. The mixer's mutex guards the lists of
 * voices and streams, a stream's own mutex guards its queue. Mix takes the mixer's lock first and
 * the stream's second, so code that holds a stream's lock must not call into the mixer.
 */
#include "Platform/Player/AudioMixer.h"

#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// The sample of `channel` (left 0, right 1) of frame `frame`, mono on both sides.
template <class Samples>
float SampleAt(const Samples& samples, int channels, std::size_t frame, int channel) {
    const int source = channels >= 2 ? channel : 0;
    return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(source)];
}

// Blends the two frames around `position`, which must lie below `frames`: 2.25 gives three
// quarters of frame 2 and one quarter of frame 3. After the last frame comes frame 0 when
// wrapping, which joins a loop smoothly; otherwise the last frame is held.
template <class Samples>
float Interpolated(const Samples& samples, int channels, std::size_t frames, double position, int channel,
                   bool wrap) {
    const auto first = static_cast<std::size_t>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(first));
    std::size_t second = first + 1;
    if (second >= frames) {
        second = wrap ? 0 : first;
    }
    const float a = SampleAt(samples, channels, first, channel);
    const float b = SampleAt(samples, channels, second, channel);
    return a + (b - a) * fraction;
}

} // namespace

AudioStream::AudioStream(int sampleRate, int channels) : _sampleRate(sampleRate), _channels(channels) {
    if (sampleRate < 1) {
        throw ArgumentOutOfRangeException("sampleRate", "The sample rate must be positive.");
    }
    if (channels < 1) {
        throw ArgumentOutOfRangeException("channels", "The channel count must be positive.");
    }
}

void AudioStream::Push(std::span<const float> interleaved) {
    // Cutting to whole frames keeps the queue aligned, since one stray sample would shift the
    // channels of everything after it. With 2 channels, 7 samples become 6.
    const std::size_t whole = interleaved.size() - interleaved.size() % static_cast<std::size_t>(_channels);
    std::lock_guard lock(_mutex);
    _samples.insert(_samples.end(), interleaved.begin(),
                    interleaved.begin() + static_cast<std::ptrdiff_t>(whole));
}

std::size_t AudioStream::QueuedFrames() const {
    std::lock_guard lock(_mutex);
    return _samples.size() / static_cast<std::size_t>(_channels);
}

void AudioStream::Clear() {
    std::lock_guard lock(_mutex);
    _samples.clear();
    _position = 0;
}

float AudioStream::Volume() const {
    std::lock_guard lock(_mutex);
    return _volume;
}

void AudioStream::SetVolume(float volume) {
    std::lock_guard lock(_mutex);
    _volume = std::max(0.0F, volume);
}

// Adds to the output, so a queue that runs dry leaves the rest of the block as the other sources
// made it. At 24000 Hz `step` is 0.5, and a queued frame covers two output frames.
void AudioStream::MixInto(std::span<float> output, double step) {
    std::lock_guard lock(_mutex);
    const std::size_t outputFrames = output.size() / AudioMixer::OutputChannels;
    for (std::size_t frame = 0; frame < outputFrames; ++frame) {
        const std::size_t frames = _samples.size() / static_cast<std::size_t>(_channels);
        if (static_cast<std::size_t>(_position) >= frames) {
            break;
        }
        for (int channel = 0; channel < AudioMixer::OutputChannels; ++channel) {
            output[frame * AudioMixer::OutputChannels + static_cast<std::size_t>(channel)] +=
                _volume * Interpolated(_samples, _channels, frames, _position, channel, false);
        }
        _position += step;
    }
    // Drop the frames played, keeping the fraction for the next call.
    const std::size_t consumed =
        std::min(static_cast<std::size_t>(_position), _samples.size() / static_cast<std::size_t>(_channels));
    _samples.erase(_samples.begin(), _samples.begin() + static_cast<std::ptrdiff_t>(
                                                            consumed * static_cast<std::size_t>(_channels)));
    // The position may have stepped past the queue's end: at step 2, position 6 with 5 frames
    // queued drops 5 and keeps 1, so the next frame pushed is skipped in its turn.
    _position -= static_cast<double>(consumed);
}

AudioVoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (clip == nullptr || clip->SampleRate < 1 || clip->Channels < 1 || clip->FrameCount() == 0) {
        return 0;
    }
    std::lock_guard lock(_mutex);
    // Ids count up and are not handed out again, so an id kept from an ended voice can't stop a
    // newer one.
    const AudioVoiceId id = _nextId++;
    _voices.push_back(Voice{id, std::move(clip), std::max(0.0F, volume), loop});
    return id;
}

void AudioMixer::Stop(AudioVoiceId voice) {
    std::lock_guard lock(_mutex);
    std::erase_if(_voices, [voice](const Voice& playing) { return playing.id == voice; });
}

void AudioMixer::StopAll() {
    std::lock_guard lock(_mutex);
    _voices.clear();
}

bool AudioMixer::IsPlaying(AudioVoiceId voice) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_voices.begin(), _voices.end(),
                       [voice](const Voice& playing) { return playing.id == voice; });
}

bool AudioMixer::IsSilent() const {
    std::lock_guard lock(_mutex);
    return _voices.empty() && _streams.empty();
}

std::shared_ptr<AudioStream> AudioMixer::OpenStream(int sampleRate, int channels) {
    auto stream = std::make_shared<AudioStream>(sampleRate, channels);
    std::lock_guard lock(_mutex);
    _streams.push_back(stream);
    return stream;
}

void AudioMixer::CloseStream(const std::shared_ptr<AudioStream>& stream) {
    std::lock_guard lock(_mutex);
    std::erase(_streams, stream);
}

void AudioMixer::Mix(std::span<float> output) {
    std::fill(output.begin(), output.end(), 0.0F);
    const std::size_t outputFrames = output.size() / OutputChannels;
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices) {
        const AudioClip& clip = *voice.clip;
        const std::size_t frames = clip.FrameCount();
        const double step = static_cast<double>(clip.SampleRate) / OutputSampleRate;
        for (std::size_t frame = 0; frame < outputFrames; ++frame) {
            // Checked before reading, as Interpolated needs a position inside the clip. fmod keeps
            // the overshoot: 100.5 in a loop of 100 frames goes on at 0.5.
            if (voice.position >= static_cast<double>(frames)) {
                if (!voice.loop) {
                    break;
                }
                voice.position = std::fmod(voice.position, static_cast<double>(frames));
            }
            for (int channel = 0; channel < OutputChannels; ++channel) {
                output[frame * OutputChannels + static_cast<std::size_t>(channel)] +=
                    voice.volume *
                    Interpolated(clip.Samples, clip.Channels, frames, voice.position, channel, voice.loop);
            }
            voice.position += step;
        }
    }
    // Ended voices leave in the same call that ran them out, so IsPlaying turns false right after
    // it.
    std::erase_if(_voices, [](const Voice& voice) {
        return !voice.loop && voice.position >= static_cast<double>(voice.clip->FrameCount());
    });
    for (const auto& stream : _streams) {
        stream->MixInto(output, static_cast<double>(stream->SampleRate()) / OutputSampleRate);
    }
    // Clamped only once all sources are in: 0.8 + 0.7 - 0.6 gives 0.9, while clamping along the
    // way would give 0.4.
    for (float& sample : output) {
        sample = std::clamp(sample, -1.0F, 1.0F);
    }
}

AudioMixer& Audio::Mixer() {
    static AudioMixer mixer;
    return mixer;
}

} // namespace Platform
