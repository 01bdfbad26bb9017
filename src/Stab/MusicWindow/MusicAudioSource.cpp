/*
 * Streams a decoded clip to the mixer in small portions. Play opens a stream in the clip's own
 * format and queues the first samples, and repeated Feed calls then top the queue up. _nextFrame
 * counts the frames handed over; taking away what the stream still queues gives the position
 * heard, on which Time, Pause and the jumps rest.
 */
#include "Stab/MusicWindow/MusicAudioSource.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace Companion {

namespace {

// Enough to ride over a slow frame; little enough that a pause is heard at once.
constexpr double LeadSeconds = 0.15;

} // namespace

MusicAudioSource::MusicAudioSource(Platform::AudioMixer& mixer) : _mixer(mixer) {}

MusicAudioSource::~MusicAudioSource() {
    Stop();
}

void MusicAudioSource::Play(std::shared_ptr<const Platform::AudioClip> clip) {
    // Closing the old stream first means that a null or empty clip leaves silence and HasClip()
    // false.
    Stop();
    if (!clip || clip->FrameCount() == 0) {
        return;
    }
    _clip = std::move(clip);
    _stream = _mixer.OpenStream(_clip->SampleRate, _clip->Channels);
    _nextFrame = 0;
    _paused = false;
    Feed();
}

void MusicAudioSource::Stop() {
    if (_stream) {
        _mixer.CloseStream(_stream);
        _stream.reset();
    }
    _clip.reset();
    _nextFrame = 0;
    _paused = false;
}

std::size_t MusicAudioSource::HeardFrames() const {
    if (!_stream) {
        return 0;
    }
    const std::size_t queued = _stream->QueuedFrames();
    // Both counts are unsigned, so the comparison keeps a larger queue from wrapping round to a
    // huge position.
    return _nextFrame > queued ? _nextFrame - queued : 0;
}

double MusicAudioSource::Time() const {
    return _clip ? static_cast<double>(HeardFrames()) / _clip->SampleRate : 0.0;
}

void MusicAudioSource::SetTime(double seconds) {
    if (!_clip) {
        return;
    }
    const double clamped = std::clamp(seconds, 0.0, Length());
    // Samples queued for the old position must go before the new ones. While paused, Feed() below
    // returns at once and UnPause() queues from the new _nextFrame.
    _stream->Clear();
    _nextFrame =
        std::min(static_cast<std::size_t>(std::llround(clamped * _clip->SampleRate)), _clip->FrameCount());
    Feed();
}

void MusicAudioSource::Pause() {
    if (!_clip || _paused) {
        return;
    }
    // What is queued and not heard is taken back, so the sound stops now.
    _nextFrame = HeardFrames();
    _stream->Clear();
    _paused = true;
}

void MusicAudioSource::UnPause() {
    _paused = false;
    Feed();
}

void MusicAudioSource::Feed() {
    if (!_clip || _paused) {
        return;
    }
    const auto lead = static_cast<std::size_t>(LeadSeconds * _clip->SampleRate);
    const std::size_t queued = _stream->QueuedFrames();
    if (queued >= lead || _nextFrame >= _clip->FrameCount()) {
        return;
    }
    // Tops up to the lead and never past the clip's end: at 48000 Hz the lead is 7200 frames, so
    // with 5000 queued at most 2200 are pushed.
    const std::size_t count = std::min(lead - queued, _clip->FrameCount() - _nextFrame);
    const auto channels = static_cast<std::size_t>(_clip->Channels);
    // Samples are interleaved, so frames are scaled by the channel count: in stereo, frame 100
    // starts at sample 200.
    _stream->Push(std::span<const float>(_clip->Samples).subspan(_nextFrame * channels, count * channels));
    _nextFrame += count;
}

} // namespace Companion
