#pragma once

#include "Common/Extensions/MotionParameters.h"
#include "MainWindow/GreetingsZone/IGreetingsZoneView.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Graphic.h"

#include <string>

namespace Companion {

// The part of the home view that greets the user and then offers the
// partner's play button: the hello line rises in, the account-name line
// follows and turns upright, both float away, and the play group rises in.
// Main thread only.
class GreetingsZoneView : public Platform::Component, public IGreetingsZoneView {
public:
    struct Groups {
        Platform::Button* OpenPartnerButton = nullptr;
        Platform::CanvasGroup* Hello = nullptr;
        Platform::CanvasGroup* AccountName = nullptr;
        Platform::CanvasGroup* Play = nullptr;
        // Dimmed while the button takes no presses.
        Platform::Graphic* PlayFill = nullptr;
    };
    struct Motion {
        float HelloOffset = 40.0F;
        float AccountNameOffset = 40.0F;
        float PlayOffset = 40.0F;
        float TargetHelloRotation = 6.0F;
        float TargetAccountNameRotation = -6.0F;
        float DelayBetweenTextAppearance = 0.3F;
        float DelayBeforeTextDisappearance = 1.0F;
        float DelayBeforePlayAppearance = 0.3F;
        MotionParameters Opacity{0.35F, Platform::Ease::OutQuad};
        MotionParameters Move{0.45F, Platform::Ease::OutCubic};
        MotionParameters Rotation{0.45F, Platform::Ease::InQuad};
        MotionParameters NameRotation{0.4F, Platform::Ease::OutBack};
    };

    void Setup(Groups groups, Motion motion);

    Platform::Observable<Platform::Unit> PlayButtonPressed() const override;
    const std::string& PartnerUrl() const override { return _partnerUrl; }
    void SetPartnerUrl(std::string url) override;
    void SetPlayInteractable(bool interactable) override;

    // The greetings sequence; a cancellation ends it at the running step
    // (appearances jump to their end, disappearances stay where they are).
    Platform::Task<> StartAnimationAsync(Platform::CancellationToken token);
    // The play group's opacity: 1 or 0.
    void ResetOpacity(bool isVisible);

protected:
    void Start() override;

private:
    Platform::Task<> AnimateObjectAppearance(Platform::CanvasGroup& group, Platform::RectTransform& transform,
                                             float motionOffset, Platform::CancellationToken token);
    Platform::Task<> AnimateNameAppearance(Platform::CanvasGroup& group, Platform::RectTransform& transform,
                                           Platform::CancellationToken token);
    Platform::Task<> AnimateTextDisappearance(Platform::CanvasGroup& group,
                                              Platform::RectTransform& transform, float targetOffset,
                                              float targetRotation, Platform::CancellationToken token);
    void UpdateInteractable();
    // The three groups' rect transforms, taken at the latest when needed.
    void TakeTransforms();

    Platform::Ref<Platform::Button> _openPartnerButton;
    Platform::Ref<Platform::CanvasGroup> _helloCanvasGroup;
    Platform::Ref<Platform::CanvasGroup> _accountNameCanvasGroup;
    Platform::Ref<Platform::CanvasGroup> _playCanvasGroup;
    Platform::Ref<Platform::Graphic> _playFill;
    Platform::Ref<Platform::RectTransform> _helloRectTransform;
    Platform::Ref<Platform::RectTransform> _accountNameTransform;
    Platform::Ref<Platform::RectTransform> _playRectTransform;
    Motion _motion;
    std::string _partnerUrl;
    bool _hasLink = false;
    bool _playInteractable = true;
};

} // namespace Companion
