#pragma once

#include "Common/Extensions/MotionParameters.h"
#include "Logger/ILogger.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Media/MediaPlayerPlaylist.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "UI/Window/FadeWindowView.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace Companion {

// The step tutorial: a phone that rises into place showing the step's
// clip, the step's text under it, a counter and the continue button, which
// is disabled while a step's transition runs. Built by the
// "TutorialWindowView" asset builder. Main thread only.
class TutorialWindowView final : public FadeWindowView, public Platform::IInjectable {
public:
    // The longest wait for the playlist to report its next clip; a clip that
    // never comes must not hold the tutorial.
    static constexpr double ItemChangeTimeout = 2.0;

    struct Parts {
        Platform::Text* Counter = nullptr;
        Platform::Button* ContinueButton = nullptr;
        // Dimmed with the button while it is disabled.
        Platform::CanvasGroup* ContinueButtonGroup = nullptr;
        Platform::MediaPlayer* MediaPlayer = nullptr;
        Platform::CanvasGroup* InitialTextGroup = nullptr;
        Platform::RectTransform* PhoneRectTransform = nullptr;
        MotionParameters TransitionMotionParameters;
        MotionParameters PhoneShowMotionParameters;
        float PhoneHeightDelta = 0;
        std::vector<Platform::CanvasGroup*> StepTextCanvasGroups;
        glm::vec2 TargetPhonePosition{0, 0};
        std::vector<Platform::MediaPlaylistItem> Clips;
    };
    void Setup(const Parts& parts);

    void Inject(Platform::IObjectResolver& resolver) override;
    void Construct(std::shared_ptr<ILogger> logger);

    Platform::Button* ContinueButton() const { return _continueButton.Get(); }
    Platform::Text* Counter() const { return _counter.Get(); }
    // Writes the counter; nothing when the view has none.
    void SetCounter(std::string text);
    std::size_t StepTextCount() const { return _stepTextCanvasGroups.size(); }
    std::size_t ClipCount() const { return _playlist ? _playlist->ItemCount() : 0; }
    Platform::CanvasGroup* ActiveTextGroup() const { return _activeTextGroup.Get(); }
    Platform::MediaPlayerPlaylist* Playlist() { return _playlist ? &*_playlist : nullptr; }

    // Moves to `stepNumber`: its text fades in over the shown one, the next
    // clip plays and, at step 2, the phone shrinks. The continue button is
    // disabled meanwhile and enabled again however the transition ends. A
    // step without a text of its own is logged and shows no text change.
    Platform::Task<> GoNext(int stepNumber, Platform::CancellationToken token);

protected:
    void OnAwakeInternal() override;
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) override;

private:
    Platform::Task<> ShowPhone(Platform::CancellationToken token);
    Platform::Task<> DecreasePhone(Platform::CancellationToken token);
    Platform::Task<> NextClipAsync(Platform::CancellationToken token);
    void SetContinueInteractable(bool interactable);

    Platform::Ref<Platform::Text> _counter;
    Platform::Ref<Platform::Button> _continueButton;
    Platform::Ref<Platform::CanvasGroup> _continueButtonGroup;
    Platform::Ref<Platform::MediaPlayer> _mediaPlayer;
    std::optional<Platform::MediaPlayerPlaylist> _playlist;
    std::vector<Platform::MediaPlaylistItem> _clips;
    Platform::Ref<Platform::CanvasGroup> _initialTextGroup;
    Platform::Ref<Platform::RectTransform> _phoneRectTransform;
    MotionParameters _transitionMotionParameters;
    MotionParameters _phoneShowMotionParameters;
    float _phoneHeightDelta = 0;
    std::vector<Platform::Ref<Platform::CanvasGroup>> _stepTextCanvasGroups;
    glm::vec2 _targetPhonePosition{0, 0};
    Platform::Ref<Platform::CanvasGroup> _activeTextGroup;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion
