#pragma once

#include "Logger/ILogger.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Stab/MusicWindow/MusicPlayback.h"

#include <memory>

namespace Companion {

// The music player card: the chosen track's texts, the progress slider,
// the jump and pause buttons, and its sound through the player's mixer
// for as long as the view lives. Set up by its builder; main thread only.
class Player : public Platform::Component, public Platform::IInjectable {
public:
    struct Parts {
        Platform::Text* SongName = nullptr;
        Platform::Text* Author = nullptr;
        // Shown while playing (draws pause) and while paused (draws play).
        Platform::GameObject* PlayIcon = nullptr;
        Platform::GameObject* PauseIcon = nullptr;
        Platform::Slider* SliderDuration = nullptr;
        Platform::Button* NextTenButton = nullptr;
        Platform::Button* BackTenButton = nullptr;
        Platform::Button* PauseButton = nullptr;
    };
    void Setup(const Parts& parts);
    void Inject(Platform::IObjectResolver& resolver) override;

    void Play(const Music& music);
    void ChangePauseState() { Playback().ChangePauseState(); }
    void GoTen(bool isForward) { Playback().GoTen(isForward); }
    bool IsPaused() const { return _playback && _playback->IsPaused(); }
    MusicPlayback& Playback();

protected:
    void OnEnable() override;
    void OnDisable() override { _disposable.Dispose(); }
    void Update() override;
    void OnDestroy() override { _playback.reset(); }

private:
    void ShowPaused(bool isPaused);

    Platform::Ref<Platform::Text> _songName;
    Platform::Ref<Platform::Text> _author;
    Platform::Ref<Platform::GameObject> _playIcon;
    Platform::Ref<Platform::GameObject> _pauseIcon;
    Platform::Ref<Platform::Slider> _sliderDuration;
    Platform::Ref<Platform::Button> _nextTenButton;
    Platform::Ref<Platform::Button> _backTenButton;
    Platform::Ref<Platform::Button> _pauseButton;
    std::shared_ptr<ILogger> _logger;
    std::unique_ptr<MusicPlayback> _playback;
    Platform::CompositeDisposable _disposable;
};

} // namespace Companion
