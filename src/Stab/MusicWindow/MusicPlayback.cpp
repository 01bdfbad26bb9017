/*
 * Joins the audio source to the observable state that a player view follows. Play, GoTen and the
 * per-frame Update each finish with UpdateProgress, so the published fraction agrees with the
 * source after each of them.
 */
#include "Stab/MusicWindow/MusicPlayback.h"

#include <utility>

namespace Companion {

MusicPlayback::MusicPlayback(Platform::AudioMixer& mixer, std::shared_ptr<ILogger> logger)
    : _source(mixer), _logger(std::move(logger)) {}

void MusicPlayback::Play(const Music& music) {
    _isPaused.SetValue(false);
    _songName = music.Name;
    _author = music.Author;
    // Stays null when the track has no sound or loading throws; passing null on stops the previous
    // track, which would otherwise run on under the new texts.
    std::shared_ptr<const Platform::AudioClip> clip;
    if (music.Audio) {
        try {
            clip = music.Audio->Load();
        } catch (const std::exception&) {
            if (_logger) {
                _logger->Error("Cannot play the track", std::current_exception(), this);
            }
        }
    }
    _source.Play(std::move(clip));
    UpdateProgress();
}

void MusicPlayback::ChangePauseState() {
    _isPaused.SetValue(!_isPaused.Value());
    if (_isPaused.Value()) {
        _source.Pause();
    } else {
        _source.UnPause();
    }
}

void MusicPlayback::GoTen(bool isForward) {
    // SetTime does the clamping: a jump back from 4 s asks for -6 s and lands on 0.
    _source.SetTime(_source.Time() + (isForward ? JumpSeconds : -JumpSeconds));
    UpdateProgress();
}

void MusicPlayback::Update() {
    _source.Feed();
    UpdateProgress();
}

void MusicPlayback::UpdateProgress() {
    const double length = _source.Length();
    // Without a clip the length is 0, and the test avoids dividing by it; 45 s of 180 s gives
    // 0.25.
    _currentTimer.SetValue(length > 0 ? static_cast<float>(_source.Time() / length) : 0.0F);
}

} // namespace Companion
