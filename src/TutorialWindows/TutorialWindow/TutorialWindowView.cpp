/*
 * Plays the tutorial's visible side: the window's fade, the phone's rise and the change from one
 * step to the next. Setup stores the widgets, waking builds the playlist from them, and after that
 * GoNext drives each step by running the text fades, the clip change and, once, the phone's
 * shrinking. _activeTextGroup carries the text now shown from one GoNext to the next, so calls
 * must not overlap. Widgets are held as Refs and checked before use, so a missing one drops its
 * part of the effect.
 */
#include "TutorialWindows/TutorialWindow/TutorialWindowView.h"

#include "Common/Extensions/MotionExtension.h"
#include "Common/Extensions/TaskExtension.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Time.h"
#include "Platform/Container/IObjectResolver.h"
#include "Platform/Core/CollectionPool.h"
#include "Platform/UI/Theme.h"

#include <exception>
#include <fmt/format.h>

namespace Companion {

namespace {

using Behaviour = MotionExtension::CancelBehaviour;

} // namespace

// Must run before the view wakes, because OnAwakeInternal reads the media player, the clips and
// the initial text group stored here.
void TutorialWindowView::Setup(const Parts& parts) {
    _counter = parts.Counter;
    _continueButton = parts.ContinueButton;
    _continueButtonGroup = parts.ContinueButtonGroup;
    _mediaPlayer = parts.MediaPlayer;
    _initialTextGroup = parts.InitialTextGroup;
    _phoneRectTransform = parts.PhoneRectTransform;
    _transitionMotionParameters = parts.TransitionMotionParameters;
    _phoneShowMotionParameters = parts.PhoneShowMotionParameters;
    _phoneHeightDelta = parts.PhoneHeightDelta;
    _stepTextCanvasGroups.assign(parts.StepTextCanvasGroups.begin(), parts.StepTextCanvasGroups.end());
    _targetPhonePosition = parts.TargetPhonePosition;
    _clips = parts.Clips;
}

void TutorialWindowView::Inject(Platform::IObjectResolver& resolver) {
    resolver.Inject(*this, &TutorialWindowView::Construct);
}

void TutorialWindowView::Construct(std::shared_ptr<ILogger> logger) {
    _logger = std::move(logger);
}

void TutorialWindowView::OnAwakeInternal() {
    // At waking, not at the first frame: the presenter runs the first step
    // before that frame.
    _activeTextGroup = _initialTextGroup;
    // Without a player the playlist stays empty: ClipCount then reports 0 and NextClipAsync
    // returns at once.
    if (Platform::MediaPlayer* player = _mediaPlayer.Get()) {
        _playlist.emplace(*player);
        for (const Platform::MediaPlaylistItem& clip : _clips) {
            _playlist->AddItem(clip);
        }
    }
}

void TutorialWindowView::SetCounter(std::string text) {
    if (Platform::Text* counter = _counter.Get()) {
        counter->SetText(std::move(text));
    }
}

// The phone's rise is started but not awaited, so the window counts as shown when its fade ends,
// even if the phone is still moving. A failed rise is logged and does not fail the opening.
Platform::Task<> TutorialWindowView::ShowInternalAsync(Platform::CancellationToken cancellationToken) {
    TaskExtension::ForgetIgnoreOperationCancelledException(ShowPhone(cancellationToken), _logger,
                                                           "Failed to show phone", this);
    Platform::Task<> fade = FadeWindowView::ShowInternalAsync(cancellationToken);
    co_await fade;
}

// Starts from wherever the phone stands now, so its placement before the opening decides how far
// it travels.
Platform::Task<> TutorialWindowView::ShowPhone(Platform::CancellationToken token) {
    Platform::RectTransform* phone = _phoneRectTransform.Get();
    if (phone == nullptr) {
        co_return;
    }
    Platform::Task<> move = MotionExtension::CreateLocalPositionAnimation(
        *phone, phone->LocalPosition(), {_targetPhonePosition.x, _targetPhonePosition.y, 0},
        _phoneShowMotionParameters, Behaviour::Cancel, token);
    co_await move;
}

// Works from the current height, so each run takes the delta off again: 1100 with a delta of 200
// ends at 900, and a second run would end at 700. GoNext therefore calls it for step 2 alone.
Platform::Task<> TutorialWindowView::DecreasePhone(Platform::CancellationToken token) {
    Platform::RectTransform* phone = _phoneRectTransform.Get();
    if (phone == nullptr) {
        co_return;
    }
    const glm::vec2 size = phone->SizeDelta();
    Platform::Task<> shrink =
        MotionExtension::CreateSizeDeltaAnimation(*phone, size, {size.x, size.y - _phoneHeightDelta},
                                                  _transitionMotionParameters, Behaviour::Cancel, token);
    co_await shrink;
}

Platform::Task<> TutorialWindowView::NextClipAsync(Platform::CancellationToken token) {
    if (!_playlist) {
        co_return;
    }
    // On the heap because both the listener and the wait condition below keep a copy.
    auto changed = std::make_shared<bool>(false);
    // Connected before NextItem, so a change reported during that call is not missed.
    Platform::EventConnection connection = _playlist->ItemChanged().Add([changed](int) { *changed = true; });
    _playlist->NextItem();
    // Unscaled time keeps the limit in real seconds when the game clock is slowed or paused. A
    // wait begun at 10.0 gives up at 12.0.
    const double deadline = Platform::Time::UnscaledTime() + ItemChangeTimeout;
    Platform::Task<> wait = Platform::WaitUntil(
        [changed, deadline] { return *changed || Platform::Time::UnscaledTime() >= deadline; }, token);
    co_await wait;
    // A timeout is a warning and not a failure; the step goes on with whatever clip is playing.
    if (!*changed && _logger) {
        _logger->Warning("Tutorial clip did not change in time", nullptr, this);
    }
}

void TutorialWindowView::SetContinueInteractable(bool interactable) {
    if (Platform::Button* button = _continueButton.Get()) {
        button->SetInteractable(interactable);
    }
    if (Platform::CanvasGroup* group = _continueButtonGroup.Get()) {
        group->SetAlpha(interactable ? 1.0F : Platform::Theme::DisabledAlpha);
    }
}

Platform::Task<> TutorialWindowView::GoNext(int stepNumber, Platform::CancellationToken token) {
    Platform::CanvasGroup* target = nullptr;
    // Steps count from 1 and the list from 0: with six texts, step 6 takes index 5, while steps 0
    // and 7 leave the target null and change no text.
    if (stepNumber >= 1 && static_cast<std::size_t>(stepNumber) <= _stepTextCanvasGroups.size()) {
        target = _stepTextCanvasGroups[static_cast<std::size_t>(stepNumber) - 1].Get();
    } else if (_logger) {
        _logger->Warning(fmt::format("Tutorial step {0} has no text", stepNumber), nullptr, this);
    }
    Platform::PooledObject<std::vector<Platform::Task<>>> tasks =
        Platform::ListPool<Platform::Task<>>::GetPooled();
    std::exception_ptr failure;
    try {
        if (stepNumber == 2) {
            tasks->push_back(DecreasePhone(token));
        }
        Platform::CanvasGroup* active = _activeTextGroup.Get();
        // When the target is already shown, fading it out and in at once would set two animations
        // on the same group. With no active text, the target just fades in.
        if (target != nullptr && active != target) {
            if (active != nullptr) {
                tasks->push_back(MotionExtension::CreateOpacityTask(
                    *active, 1, 0, _transitionMotionParameters, Behaviour::Cancel, token));
            }
            tasks->push_back(MotionExtension::CreateOpacityTask(*target, 0, 1, _transitionMotionParameters,
                                                                Behaviour::Cancel, token));
        }
        Platform::Task<> clip = NextClipAsync(token);
        SetContinueInteractable(false);
        co_await clip;
        // The animations were created together above; awaiting them in turn only gathers their
        // ends and does not play them one after the other.
        for (Platform::Task<>& task : *tasks) {
            co_await task;
        }
        // Recorded after the whole transition has ended, so that the next step fades out the text
        // that was really brought in. A failure before this point leaves the former group as the
        // active one.
        if (target != nullptr) {
            _activeTextGroup = target;
        }
    } catch (...) {
        // Kept for later so that the button and the pooled list are restored on both paths; the
        // caller still gets the failure, cancellation included, from the rethrow at the end.
        failure = std::current_exception();
    }
    // Whatever the transition did, the user must be able to go on.
    SetContinueInteractable(true);
    tasks.Dispose();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace Companion
