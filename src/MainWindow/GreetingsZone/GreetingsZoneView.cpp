/*
 * Plays the greeting as a chain of awaited steps and decides when the play button takes presses.
 * StartAnimationAsync builds its steps from the appearance and disappearance helpers, which run
 * their fade, move and turn together through WhenAll, and checks between steps that the view still
 * exists. The button's state is worked out in UpdateInteractable from the link and the presenter's
 * switch, so these two can change in any order.
 */
#include "MainWindow/GreetingsZone/GreetingsZoneView.h"

#include "Common/Extensions/MotionExtension.h"
#include "MainWindow/WebLink.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Theme.h"

namespace Companion {

namespace {

using Platform::CancelBehaviour;

// A null group gives a null transform, which StartAnimationAsync then reports as not set up.
Platform::RectTransform* RectOf(Platform::CanvasGroup* group) {
    return group != nullptr ? group->GetGameObject().GetComponent<Platform::RectTransform>() : nullptr;
}

} // namespace

void GreetingsZoneView::Setup(Groups groups, Motion motion) {
    _openPartnerButton = groups.OpenPartnerButton;
    _helloCanvasGroup = groups.Hello;
    _accountNameCanvasGroup = groups.AccountName;
    _playCanvasGroup = groups.Play;
    _playFill = groups.PlayFill;
    _motion = motion;
    // Brings the new button and fill in line with a link or switch value that was set before
    // Setup.
    UpdateInteractable();
}

void GreetingsZoneView::Start() {
    TakeTransforms();
}

void GreetingsZoneView::TakeTransforms() {
    // A transform once taken is kept, so the calls from Start and StartAnimationAsync can come in
    // either order.
    if (!_helloRectTransform) {
        _helloRectTransform = RectOf(_helloCanvasGroup.Get());
    }
    if (!_accountNameTransform) {
        _accountNameTransform = RectOf(_accountNameCanvasGroup.Get());
    }
    if (!_playRectTransform) {
        _playRectTransform = RectOf(_playCanvasGroup.Get());
    }
}

Platform::Observable<Platform::Unit> GreetingsZoneView::PlayButtonPressed() const {
    // Without a button subscribers still get a valid stream, one that never emits and has nothing
    // to release.
    return _openPartnerButton
               ? _openPartnerButton->OnClick()
               : Platform::Observable<Platform::Unit>::Create(
                     [](Platform::Observer<Platform::Unit>) { return Platform::Disposable(); });
}

void GreetingsZoneView::SetPartnerUrl(std::string url) {
    // Has to come before the move below, which leaves url with unspecified content.
    _hasLink = IsWebLink(url);
    _partnerUrl = std::move(url);
    UpdateInteractable();
}

void GreetingsZoneView::SetPlayInteractable(bool interactable) {
    _playInteractable = interactable;
    UpdateInteractable();
}

void GreetingsZoneView::UpdateInteractable() {
    // Both have to hold: switching presses back on after the site has closed does not enable the
    // button while the link is unusable, and a new link does not enable it while the site is open.
    const bool interactable = _hasLink && _playInteractable;
    if (_openPartnerButton) {
        _openPartnerButton->SetInteractable(interactable);
    }
    if (_playFill) {
        Platform::Color color = _playFill->GetColor();
        // Only the alpha is replaced, so the fill keeps the colour it was given.
        color.a = interactable ? 1.0F : Platform::Theme::DisabledAlpha;
        _playFill->SetColor(color);
    }
}

void GreetingsZoneView::ResetOpacity(bool isVisible) {
    if (_playCanvasGroup) {
        _playCanvasGroup->SetAlpha(isVisible ? 1.0F : 0.0F);
    }
}

Platform::Task<> GreetingsZoneView::StartAnimationAsync(Platform::CancellationToken token) {
    // Covers a call that arrives before Start has run.
    TakeTransforms();
    if (!_helloCanvasGroup || !_accountNameCanvasGroup || !_playCanvasGroup || !_helloRectTransform ||
        !_accountNameTransform || !_playRectTransform) {
        throw Platform::InvalidOperationException("The greetings zone is not set up");
    }
    // Turns empty when the view is destroyed during a wait, so the check needs no member of the
    // view. It lives in the coroutine's frame, which lets the lambda hold it by reference across
    // the waits.
    const Platform::Ref<GreetingsZoneView> self(this);
    // A view destroyed between two steps ends the sequence.
    const auto alive = [&self] {
        if (!self) {
            throw Platform::OperationCanceledException();
        }
    };
    Platform::Task<> hello =
        AnimateObjectAppearance(*_helloCanvasGroup, *_helloRectTransform, _motion.HelloOffset, token);
    co_await hello;
    alive();
    Platform::Task<> pause =
        Platform::Delay(_motion.DelayBetweenTextAppearance, Platform::DelayType::DeltaTime, token);
    co_await pause;
    alive();
    Platform::Task<> name = AnimateNameAppearance(*_accountNameCanvasGroup, *_accountNameTransform, token);
    co_await name;
    alive();
    pause = Platform::Delay(_motion.DelayBeforeTextDisappearance, Platform::DelayType::DeltaTime, token);
    co_await pause;
    alive();
    Platform::Task<> helloAway = AnimateTextDisappearance(
        *_helloCanvasGroup, *_helloRectTransform, _motion.HelloOffset, _motion.TargetHelloRotation, token);
    Platform::Task<> nameAway =
        AnimateTextDisappearance(*_accountNameCanvasGroup, *_accountNameTransform, _motion.AccountNameOffset,
                                 _motion.TargetAccountNameRotation, token);
    // Both texts leave together, and the next delay begins only when the slower one is done.
    Platform::Task<> away = Platform::WhenAll(std::move(helloAway), std::move(nameAway));
    co_await away;
    alive();
    pause = Platform::Delay(_motion.DelayBeforePlayAppearance, Platform::DelayType::DeltaTime, token);
    co_await pause;
    alive();
    Platform::Task<> play =
        AnimateObjectAppearance(*_playCanvasGroup, *_playRectTransform, _motion.PlayOffset, token);
    co_await play;
}

Platform::Task<> GreetingsZoneView::AnimateObjectAppearance(Platform::CanvasGroup& group,
                                                            Platform::RectTransform& transform,
                                                            float motionOffset,
                                                            Platform::CancellationToken token) {
    // The present position is the end point and has to be read before the motion moves the
    // transform. At y = 100 with an offset of 40 the group travels from 60 up to 100 while it
    // fades in.
    const glm::vec3 place = transform.LocalPosition();
    Platform::Task<> fade = MotionExtension::CreateOpacityTask(group, 0.0F, 1.0F, _motion.Opacity,
                                                               CancelBehaviour::Complete, token);
    Platform::Task<> move =
        MotionExtension::CreateLocalPositionAnimation(transform, {place.x, place.y - motionOffset, place.z},
                                                      place, _motion.Move, CancelBehaviour::Complete, token);
    return Platform::WhenAll(std::move(fade), std::move(move));
}

Platform::Task<> GreetingsZoneView::AnimateNameAppearance(Platform::CanvasGroup& group,
                                                          Platform::RectTransform& transform,
                                                          Platform::CancellationToken token) {
    // The turn starts at whatever rotation the text has now and ends at zero on all three axes,
    // alongside the fade and the rise.
    const glm::vec3 rotation = transform.LocalEulerAngles();
    Platform::Task<> appear = AnimateObjectAppearance(group, transform, _motion.AccountNameOffset, token);
    Platform::Task<> upright = MotionExtension::CreateRotationAnimation(
        transform, rotation, glm::vec3(0.0F), _motion.NameRotation, CancelBehaviour::Cancel, token);
    return Platform::WhenAll(std::move(appear), std::move(upright));
}

Platform::Task<> GreetingsZoneView::AnimateTextDisappearance(Platform::CanvasGroup& group,
                                                             Platform::RectTransform& transform,
                                                             float targetOffset, float targetRotation,
                                                             Platform::CancellationToken token) {
    // Both targets are relative to the present pose, so the text's appearance has to be finished
    // first. With the default hello values, a text at y = 100 without tilt rises to 140, fades out
    // and turns by 6 degrees about z; the account name turns by the same amount the other way.
    const glm::vec3 place = transform.LocalPosition();
    const glm::vec3 rotation = transform.LocalEulerAngles();
    Platform::Task<> move = MotionExtension::CreateLocalPositionAnimation(
        transform, place, {place.x, place.y + targetOffset, place.z}, _motion.Move, CancelBehaviour::Cancel,
        token);
    Platform::Task<> fade = MotionExtension::CreateOpacityTask(group, 1.0F, 0.0F, _motion.Opacity,
                                                               CancelBehaviour::Cancel, token);
    Platform::Task<> turn = MotionExtension::CreateRotationAnimation(
        transform, rotation, rotation + glm::vec3(0.0F, 0.0F, targetRotation), _motion.Rotation,
        CancelBehaviour::Cancel, token);
    return Platform::WhenAll(std::move(move), std::move(fade), std::move(turn));
}

} // namespace Companion
