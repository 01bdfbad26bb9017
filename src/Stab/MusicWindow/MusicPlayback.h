#pragma once

#include "Db/MusicConfig/Music.h"
#include "Logger/ILogger.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Stab/MusicWindow/MusicAudioSource.h"

#include <memory>
#include <string>

namespace Companion {

// What the music player shows and plays: the chosen track's sound, its
// progress (the heard fraction, following pauses and jumps), the pause
// state and the ten-second jumps. Lives with the player's view. Main
// thread only.
class MusicPlayback {
public:
    static constexpr double JumpSeconds = 10.0;

    MusicPlayback(Platform::AudioMixer& mixer, std::shared_ptr<ILogger> logger);

    // Starts `music` from its start. A track whose sound cannot be decoded
    // shows its texts and stays silent (logged).
    void Play(const Music& music);
    void ChangePauseState();
    // Ten seconds forward or back, kept within the track.
    void GoTen(bool isForward);
    // Once a frame: feeds the sound and moves the progress.
    void Update();

    bool IsPaused() const { return _isPaused.Value(); }
    Platform::ReadOnlyReactiveProperty<bool> IsPausedProperty() const { return _isPaused.AsReadOnly(); }
    // 0..1 of the track heard.
    Platform::ReadOnlyReactiveProperty<float> CurrentTimer() const { return _currentTimer.AsReadOnly(); }
    const std::string& SongName() const { return _songName; }
    const std::string& Author() const { return _author; }
    const MusicAudioSource& Source() const { return _source; }

private:
    void UpdateProgress();

    MusicAudioSource _source;
    std::shared_ptr<ILogger> _logger;
    Platform::ReactiveProperty<float> _currentTimer{0.0F};
    Platform::ReactiveProperty<bool> _isPaused{false};
    std::string _songName;
    std::string _author;
};

} // namespace Companion
