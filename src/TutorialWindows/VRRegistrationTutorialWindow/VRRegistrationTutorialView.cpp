/*
 * Shows each activation state as a button group, a text group and a glow colour, and cross-fades
 * from one state to the next. ChangeState picks the three for the new state and hands them to
 * VRChangeStateAsyncInternal along with the groups recorded as shown. Those two recorded groups
 * are the state shared between calls: OnAwakeInternal seeds them, and a completed change replaces
 * them. Showing and hiding the window also starts and stops the rings.
 */
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialView.h"

#include "Common/Extensions/MotionExtension.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Core/CollectionPool.h"
#include "Platform/Tween/Tween.h"

#include <functional>

namespace Companion {

namespace {

using Behaviour = MotionExtension::CancelBehaviour;

// A plain function, not a coroutine: the tween is created and bound during the call itself. The
// caller can therefore start several and await them afterwards, so they run side by side.
template <Platform::TweenValue T>
Platform::Task<> Animate(Platform::Object& target, T from, T to, const MotionParameters& motion,
                         std::function<void(T)> setter, Platform::CancellationToken token) {
    Platform::TweenHandle handle = Platform::Tween::Create(from, to, motion.Time)
                                       .WithEase(motion.Ease)
                                       .BindTo(target)
                                       .Bind(std::move(setter));
    return handle.ToTask(std::move(token), Behaviour::Cancel);
}

// Groups are optional, as every pointer in Parts defaults to null; a missing one is passed over.
void SetAlpha(Platform::CanvasGroup* group, float alpha) {
    if (group != nullptr) {
        group->SetAlpha(alpha);
    }
}

} // namespace

void VRRegistrationTutorialView::Setup(const Parts& parts) {
    _claimBonusButton = parts.ClaimBonusButton;
    _continueButton = parts.ContinueButton;
    _authorizeAttemptButton = parts.AuthorizeAttemptButton;
    _repeatText = parts.RepeatText;
    _iActivateText = parts.IActivateText;
    _loopAnimations.assign(parts.LoopAnimations.begin(), parts.LoopAnimations.end());
    _changeStateMotionParameters = parts.ChangeStateMotionParameters;
    _initialColor = parts.InitialColor;
    _successColor = parts.SuccessColor;
    _failedColor = parts.FailedColor;
    _progressCanvasGroup = parts.ProgressCanvasGroup;
    _successButtonGroup = parts.SuccessButtonGroup;
    _mainActionButtonGroup = parts.MainActionButtonGroup;
    _activationTextGroup = parts.ActivationTextGroup;
    _requestActivationTextGroup = parts.RequestActivationTextGroup;
    _successTextGroup = parts.SuccessTextGroup;
    _failedTextGroup = parts.FailedTextGroup;
    _backgroundGradient = parts.BackgroundGradient;
}

// Matches the builder, which leaves just these two groups visible. It copies fields that Setup
// fills, so Setup has to run first; with null here the first change would have nothing to fade
// out.
void VRRegistrationTutorialView::OnAwakeInternal() {
    _previousStateCanvasGroup = _mainActionButtonGroup;
    _previousStateTextGroup = _requestActivationTextGroup;
}

Platform::Task<>
VRRegistrationTutorialView::ShowInternalAsync(Platform::CancellationToken cancellationToken) {
    // The rings start before the fade is awaited, so they are already moving while the window
    // appears. Play does nothing for a ring that is already running.
    for (const Platform::Ref<LoopAnimation>& animation : _loopAnimations) {
        if (LoopAnimation* loop = animation.Get()) {
            loop->Play();
        }
    }
    Platform::Task<> fade = FadeWindowView::ShowInternalAsync(cancellationToken);
    co_await fade;
}

Platform::Task<>
VRRegistrationTutorialView::HideInternalAsync(Platform::CancellationToken cancellationToken) {
    Platform::Task<> fade = FadeWindowView::HideInternalAsync(cancellationToken);
    co_await fade;
    // Stopped after the fade, so the rings do not freeze while the window is still visible.
    for (const Platform::Ref<LoopAnimation>& animation : _loopAnimations) {
        if (LoopAnimation* loop = animation.Get()) {
            loop->Stop();
        }
    }
}

// Calls must not overlap: the recorded groups are read before the await and written after it, so a
// second call in between would fade out the wrong groups.
Platform::Task<> VRRegistrationTutorialView::ChangeState(EVRTutorialState state,
                                                         Platform::CancellationToken token) {
    Platform::CanvasGroup* buttons = nullptr;
    Platform::CanvasGroup* texts = nullptr;
    Platform::Color color;
    switch (state) {
    case EVRTutorialState::None:
        co_return;
    case EVRTutorialState::Request:
        buttons = _mainActionButtonGroup.Get();
        texts = _requestActivationTextGroup.Get();
        color = _initialColor;
        break;
    case EVRTutorialState::Activating:
        buttons = _progressCanvasGroup.Get();
        texts = _activationTextGroup.Get();
        color = _initialColor;
        break;
    // Failed shares its button group with Request, so the same button serves a retry; the caption,
    // the text and the colour tell the two apart.
    case EVRTutorialState::Failed:
        buttons = _mainActionButtonGroup.Get();
        texts = _failedTextGroup.Get();
        color = _failedColor;
        break;
    case EVRTutorialState::Success:
        buttons = _successButtonGroup.Get();
        texts = _successTextGroup.Get();
        color = _successColor;
        break;
    }
    // The captions switch at once rather than fading. In Activating and Success both are off,
    // while the button that holds them fades out or is hidden.
    if (Platform::GameObject* repeat = _repeatText.Get()) {
        repeat->SetActive(state == EVRTutorialState::Failed);
    }
    if (Platform::GameObject* activate = _iActivateText.Get()) {
        activate->SetActive(state == EVRTutorialState::Request);
    }
    Platform::Task<> change = VRChangeStateAsyncInternal(color, buttons, _previousStateCanvasGroup.Get(),
                                                         texts, _previousStateTextGroup.Get(), token);
    co_await change;
    // Reached only when the change completed. If the await throws, both lines are skipped and the
    // next change starts from the groups recorded earlier.
    _previousStateCanvasGroup = buttons;
    _previousStateTextGroup = texts;
}

Platform::Task<> VRRegistrationTutorialView::VRChangeStateAsyncInternal(
    Platform::Color targetColor, Platform::CanvasGroup* targetButtonGroup,
    Platform::CanvasGroup* previousButtonGroup, Platform::CanvasGroup* targetTextGroup,
    Platform::CanvasGroup* previousTextGroup, Platform::CancellationToken token) {
    // The progress and success groups are built inactive, so the target has to be activated before
    // its fade can be seen.
    if (targetButtonGroup != nullptr) {
        targetButtonGroup->GetGameObject().SetActive(true);
    }
    Platform::PooledObject<std::vector<Platform::Task<>>> tasks =
        Platform::ListPool<Platform::Task<>>::GetPooled();
    // Starts from the gradient's present colour, not from a state's colour, so a change after an
    // interrupted one does not jump. The second stop keeps the same red, green and blue at alpha
    // 0, so the glow always fades out in its own colour.
    if (Platform::LinearGradient* gradient = _backgroundGradient.Get()) {
        tasks->push_back(Animate<glm::vec4>(
            *gradient, glm::vec4(gradient->Color1()), glm::vec4(targetColor), _changeStateMotionParameters,
            [gradient](glm::vec4 value) {
                gradient->SetColor1(value);
                gradient->SetColor2({value.r, value.g, value.b, 0});
            },
            token));
    }
    // Buttons and texts are compared separately because one can change without the other. A new
    // view opened while the model holds Failed starts from the main buttons and the request text:
    // the buttons stay, the texts cross-fade.
    const bool same = targetButtonGroup == previousButtonGroup;
    const bool sameText = targetTextGroup == previousTextGroup;
    // One tween from 1 to 0 drives both sides, so they stay in step: at v = 0.25 the old group has
    // alpha 0.25 and the new one 0.75.
    tasks->push_back(Animate<float>(
        *this, 1.0F, 0.0F, _changeStateMotionParameters,
        [=](float v) {
            // A group that stays shown keeps full alpha.
            if (!same) {
                SetAlpha(previousButtonGroup, v);
            }
            if (!sameText) {
                SetAlpha(previousTextGroup, v);
            }
            SetAlpha(targetButtonGroup, same ? 1.0F : 1.0F - v);
            SetAlpha(targetTextGroup, sameText ? 1.0F : 1.0F - v);
        },
        token));
    // Every task is awaited even after one has thrown, so no animation is still pending when the
    // list goes back to the pool. The first exception is kept and rethrown after that.
    std::exception_ptr failure;
    for (Platform::Task<>& task : *tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    tasks.Dispose();
    if (failure) {
        std::rethrow_exception(failure);
    }
    // Button groups are deactivated once faded out, so an invisible button does not stay active
    // under the new one. Text groups stay active and are hidden by alpha alone.
    if (previousButtonGroup != nullptr && !same) {
        previousButtonGroup->GetGameObject().SetActive(false);
    }
}

} // namespace Companion
