/*
 * Turns scan states into button and text changes, and extends the window's fade with a text reset
 * on showing and a button slide on hiding. Setup must come before the other view calls, which use
 * its pointers unchecked, and Inject or Construct before hiding, which reads the motion
 * parameters.
 */
#include "ScanWindow/ScanView.h"

#include "Common/Extensions/MotionExtension.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Container/IObjectResolver.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Theme.h"

#include <utility>

namespace Companion {

void ScanView::Setup(const Parts& parts) {
    _parts = parts;
}

void ScanView::Inject(Platform::IObjectResolver& resolver) {
    Construct(resolver.Resolve<IGreetingsScreenParameters>());
}

void ScanView::Construct(std::shared_ptr<IGreetingsScreenParameters> greetingsScreenParameters) {
    _greetingsScreenParameters = std::move(greetingsScreenParameters);
}

Platform::Task<> ScanView::ChangeState(EGlassesScanState state) {
    const bool interactable = state == EGlassesScanState::None || state == EGlassesScanState::WaitForQr ||
                              state == EGlassesScanState::Failed;
    _parts.CloseButton->SetInteractable(interactable);
    // The CanvasGroup is optional; without one the button is only made unusable, not dimmed.
    if (auto* group = _parts.CloseButton->GetGameObject().GetComponent<Platform::CanvasGroup>()) {
        group->SetAlpha(interactable ? 1.0F : Platform::Theme::DisabledAlpha);
    }
    if (state != EGlassesScanState::Success && state != EGlassesScanState::Failed) {
        co_return;
    }
    Platform::CanvasGroup& shown =
        state == EGlassesScanState::Success ? *_parts.SuccessText : *_parts.FailedText;
    // Both fades start from fixed values, so they expect the main text at 1 and the outcome at 0,
    // as ResetState leaves them.
    Platform::Task<> out =
        MotionExtension::CreateOpacityTask(*_parts.MainText, 1, 0, _parts.TextMotionParameters);
    Platform::Task<> in = MotionExtension::CreateOpacityTask(shown, 0, 1, _parts.TextMotionParameters);
    Platform::Task<> both = Platform::WhenAll(std::move(out), std::move(in));
    co_await both;
}

void ScanView::ResetState() {
    _parts.MainText->SetAlpha(1);
    _parts.SuccessText->SetAlpha(0);
    _parts.FailedText->SetAlpha(0);
}

void ScanView::ShowCameraMissing(bool isMissing) {
    _parts.NoCameraText->SetAlpha(isMissing ? 1.0F : 0.0F);
    // Deactivated rather than faded, so ResetState setting the alpha to 1 does not bring the
    // instruction back while the camera is missing.
    _parts.MainText->GetGameObject().SetActive(!isMissing);
}

Platform::Task<> ScanView::ShowInternalAsync(Platform::CancellationToken cancellationToken) {
    // Done before the fade, so a reopened overlay does not show the last outcome.
    ResetState();
    return FadeWindowView::ShowInternalAsync(std::move(cancellationToken));
}

Platform::Task<> ScanView::HideInternalAsync(Platform::CancellationToken cancellationToken) {
    Platform::Transform& button = _parts.CloseButton->GetGameObject().GetTransform();
    const glm::vec3 from = button.LocalPosition();
    // y points up, so subtracting moves the button down: from 100 with an offset of 40 it ends at
    // 60.
    const glm::vec3 to = from - glm::vec3(0, _greetingsScreenParameters->TargetButtonOffset(), 0);
    Platform::Task<> fade = FadeWindowView::HideInternalAsync(cancellationToken);
    Platform::Task<> slide = MotionExtension::CreateLocalPositionAnimation(
        button, from, to, _greetingsScreenParameters->ButtonMotionParameters(),
        Platform::CancelBehaviour::Complete, cancellationToken);
    Platform::Task<> both = Platform::WhenAll(std::move(fade), std::move(slide));
    co_await both;
}

} // namespace Companion
