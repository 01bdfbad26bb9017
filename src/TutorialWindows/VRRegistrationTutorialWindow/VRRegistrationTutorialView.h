#pragma once

#include "Common/Extensions/MotionParameters.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LinearGradient.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/EVRTutorialState.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/LoopAnimation.h"
#include "UI/Window/FadeWindowView.h"

#include <vector>

namespace Companion {

// The headset activation window: a glow at the top whose colour tells the
// state, breathing rings, the state's text and its buttons (activate or try
// again, a progress ring, claim the bonus), and "Continue without bonus"
// below them all. Built by the "VRRegistrationTutorialView" asset builder.
// Main thread only.
class VRRegistrationTutorialView final : public FadeWindowView {
public:
    struct Parts {
        Platform::Button* ClaimBonusButton = nullptr;
        Platform::Button* ContinueButton = nullptr;
        Platform::Button* AuthorizeAttemptButton = nullptr;
        Platform::GameObject* RepeatText = nullptr;
        Platform::GameObject* IActivateText = nullptr;
        std::vector<LoopAnimation*> LoopAnimations;
        MotionParameters ChangeStateMotionParameters;
        Platform::Color InitialColor;
        Platform::Color SuccessColor;
        Platform::Color FailedColor;
        Platform::CanvasGroup* ProgressCanvasGroup = nullptr;
        Platform::CanvasGroup* SuccessButtonGroup = nullptr;
        Platform::CanvasGroup* MainActionButtonGroup = nullptr;
        Platform::CanvasGroup* ActivationTextGroup = nullptr;
        Platform::CanvasGroup* RequestActivationTextGroup = nullptr;
        Platform::CanvasGroup* SuccessTextGroup = nullptr;
        Platform::CanvasGroup* FailedTextGroup = nullptr;
        Platform::LinearGradient* BackgroundGradient = nullptr;
    };
    void Setup(const Parts& parts);

    Platform::Button* ClaimBonusButton() const { return _claimBonusButton.Get(); }
    Platform::Button* ContinueButton() const { return _continueButton.Get(); }
    Platform::Button* AuthorizeAttemptButton() const { return _authorizeAttemptButton.Get(); }
    Platform::LinearGradient* BackgroundGradient() const { return _backgroundGradient.Get(); }

    // Moves to the look of `state` (None changes nothing); when it
    // completes, the state's groups are the shown ones. A cancelled or
    // failed change leaves the shown groups as they were.
    Platform::Task<> ChangeState(EVRTutorialState state, Platform::CancellationToken token);

protected:
    void OnAwakeInternal() override;
    // The rings breathe while the window shows.
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) override;
    Platform::Task<> HideInternalAsync(Platform::CancellationToken cancellationToken) override;

private:
    Platform::Task<> VRChangeStateAsyncInternal(Platform::Color targetColor,
                                                Platform::CanvasGroup* targetButtonGroup,
                                                Platform::CanvasGroup* previousButtonGroup,
                                                Platform::CanvasGroup* targetTextGroup,
                                                Platform::CanvasGroup* previousTextGroup,
                                                Platform::CancellationToken token);

    Platform::Ref<Platform::Button> _claimBonusButton;
    Platform::Ref<Platform::Button> _continueButton;
    Platform::Ref<Platform::Button> _authorizeAttemptButton;
    Platform::Ref<Platform::GameObject> _repeatText;
    Platform::Ref<Platform::GameObject> _iActivateText;
    std::vector<Platform::Ref<LoopAnimation>> _loopAnimations;
    MotionParameters _changeStateMotionParameters;
    Platform::Color _initialColor;
    Platform::Color _successColor;
    Platform::Color _failedColor;
    Platform::Ref<Platform::CanvasGroup> _progressCanvasGroup;
    Platform::Ref<Platform::CanvasGroup> _successButtonGroup;
    Platform::Ref<Platform::CanvasGroup> _mainActionButtonGroup;
    Platform::Ref<Platform::CanvasGroup> _activationTextGroup;
    Platform::Ref<Platform::CanvasGroup> _requestActivationTextGroup;
    Platform::Ref<Platform::CanvasGroup> _successTextGroup;
    Platform::Ref<Platform::CanvasGroup> _failedTextGroup;
    Platform::Ref<Platform::LinearGradient> _backgroundGradient;
    Platform::Ref<Platform::CanvasGroup> _previousStateCanvasGroup;
    Platform::Ref<Platform::CanvasGroup> _previousStateTextGroup;
};

} // namespace Companion
