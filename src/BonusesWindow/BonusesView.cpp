/*
 * Runs the bonuses tab's looks and splits one drag gesture between the collapsing sub-header and
 * the card list. OnDrag picks the part that moves from the drag direction, the sub-header's
 * opacity and whether the list is at its top, and hands the gesture over in the middle if that
 * part changes. HandleMainScroll then maps pointer travel to height and opacity, and OnEndDrag
 * starts a tween that finishes a half-done change. ChooseTargetValues sets the from and to values
 * they share, so it runs again whenever an end is reached.
 */
#include "BonusesWindow/BonusesView.h"

#include "Common/Extensions/MotionExtension.h"
#include "Common/Extensions/TaskExtension.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Container/IObjectResolver.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/PointerEventData.h"

#include <algorithm>

namespace Companion {

void BonusesView::Setup(const Parts& parts) {
    _bonusesScrollView = Platform::Ref<ScrollWithoutRaycast>(parts.BonusesScrollView);
    _filterDropdown = Platform::Ref<DropDown>(parts.FilterDropdown);
    _subheaderCanvasGroup = Platform::Ref<Platform::CanvasGroup>(parts.SubheaderCanvasGroup);
    _subheaderLayout = Platform::Ref<Platform::LayoutElement>(parts.SubheaderLayout);
    _subheaderMaxSize = parts.SubheaderMaxSize;
    _playButton = Platform::Ref<Platform::Button>(parts.PlayButton);
    _noBonusesView = Platform::Ref<Platform::GameObject>(parts.NoBonusesView);
    _loadingAnimation = Platform::Ref<LoadingAnimation>(parts.LoadingAnimation);
    _loadingParent = Platform::Ref<Platform::GameObject>(parts.LoadingParent);
    _sensitivity = parts.Sensitivity;
    _endScrollMotionParameters = parts.EndScrollMotionParameters;
}

void BonusesView::Inject(Platform::IObjectResolver& resolver) {
    resolver.Inject(*this, &BonusesView::Construct);
}

void BonusesView::Construct(std::shared_ptr<ILogger> logger) {
    _logger = std::move(logger);
}

// The object is activated before Play, so the animation starts on an active object.
void BonusesView::ShowLoading() {
    if (LoadingAnimation* animation = _loadingAnimation.Get()) {
        animation->GetGameObject().SetActive(true);
        animation->Play();
    }
}

// Null without a scroll view; the presenter then makes no card.
Platform::RectTransform* BonusesView::Content() const {
    ScrollWithoutRaycast* scroll = _bonusesScrollView.Get();
    return scroll != nullptr ? scroll->Content() : nullptr;
}

void BonusesView::SetIsNoBonusesActive(bool value) {
    if (Platform::GameObject* view = _noBonusesView.Get()) {
        view->SetActive(value);
    }
}

// Works one way: false is ignored, so the loading look doesn't come back through this method.
void BonusesView::PostInitialize(bool isInitialized) {
    if (!isInitialized) {
        return;
    }
    if (LoadingAnimation* animation = _loadingAnimation.Get()) {
        animation->Stop();
    }
    if (Platform::GameObject* parent = _loadingParent.Get()) {
        parent->SetActive(false);
    }
}

void BonusesView::CloseDropdown() {
    if (DropDown* dropdown = _filterDropdown.Get()) {
        dropdown->IsEnabled().SetValue(false);
    }
}

void BonusesView::AddInDropdown(const std::string& filter) {
    if (DropDown* dropdown = _filterDropdown.Get()) {
        // Rows are copies of the menu's hidden template row.
        if (DropDownItemView* option = dropdown->AddOption(filter)) {
            // The builder leaves the template inactive, so a copied row has to be switched on to
            // be seen.
            option->SetActive(true);
        }
    }
}

float BonusesView::SubheaderHeight() const {
    return _subheaderLayout ? _subheaderLayout->PreferredHeight() : 0;
}

// A missing canvas group reads as 0, which the drag code takes for a collapsed sub-header, so
// upward drags go to the list.
float BonusesView::SubheaderOpacity() const {
    return _subheaderCanvasGroup ? _subheaderCanvasGroup->Alpha() : 0;
}

// Picks the next change from the present opacity: at 0 the sub-header will expand, at anything
// above 0 it will collapse. A half-faded one at 0.5 therefore counts as shown.
void BonusesView::ChooseTargetValues() {
    _logoHidden = SubheaderOpacity() <= 0;
    if (_logoHidden) {
        _heightFrom = 0;
        _heightTo = _subheaderMaxSize;
        _opacityFrom = 0;
        _opacityTo = 1;
    } else {
        _heightFrom = _subheaderMaxSize;
        _heightTo = 0;
        _opacityFrom = 1;
        _opacityTo = 0;
    }
}

void BonusesView::ChangeScrollManipulator(EScrollManipulator target) {
    _scrollManipulator = target;
    if (ScrollWithoutRaycast* scroll = _bonusesScrollView.Get()) {
        scroll->SetEnabled(target == EScrollManipulator::Child);
    }
}

void BonusesView::OnBeginDrag(Platform::PointerEventData& eventData) {
    const float opacity = SubheaderOpacity();
    ChooseTargetValues();
    // With the sub-header collapsed the list may move first, so it gets the start of the gesture
    // as well.
    if (opacity <= 0) {
        if (ScrollWithoutRaycast* scroll = _bonusesScrollView.Get()) {
            scroll->OnBeginDrag(eventData);
        }
    }
    _startPointerPosition = eventData.Position;
    _previousTouchPosition = eventData.Position;
}

void BonusesView::OnDrag(Platform::PointerEventData& eventData) {
    const float dy = eventData.Position.y - _previousTouchPosition.y;
    EScrollManipulator target = _scrollManipulator;
    // An upward move collapses the sub-header first and reaches the list once opacity is 0. A move
    // with no vertical change keeps the current part.
    if (dy > 0) {
        target = SubheaderOpacity() <= 0 ? EScrollManipulator::Child : EScrollManipulator::Parent;
    }
    ScrollWithoutRaycast* scroll = _bonusesScrollView.Get();
    // Checked after the upward case: a downward move scrolls the list until it is at its top, and
    // from there brings the sub-header back.
    if (dy < 0 && scroll != nullptr && scroll->IsOnTop()) {
        target = EScrollManipulator::Parent;
    }
    // Each handover within a gesture needs a fresh start for the part that takes over, so the
    // change is noted before ChangeScrollManipulator overwrites the old part.
    if (_scrollManipulator == EScrollManipulator::Parent && target == EScrollManipulator::Child) {
        _shouldBeginBonusDrag = true;
    } else if (_scrollManipulator == EScrollManipulator::Child && target == EScrollManipulator::Parent) {
        _shouldBeginMainDrag = true;
    }
    ChangeScrollManipulator(target);
    if (target == EScrollManipulator::Child) {
        if (scroll != nullptr) {
            if (_shouldBeginBonusDrag) {
                scroll->OnBeginDrag(eventData);
                _shouldBeginBonusDrag = false;
            }
            scroll->OnDrag(eventData);
        }
        return;
    }
    if (_shouldBeginMainDrag) {
        // Resets the start position to this event, so the HandleMainScroll call below begins at t
        // = 0 and the sub-header doesn't jump by the distance the list was dragged.
        OnBeginDrag(eventData);
        _shouldBeginMainDrag = false;
    }
    HandleMainScroll(eventData);
}

// Swapping a and b makes t grow downwards while expanding and upwards while collapsing. With
// sensitivity 0.05, maximum height 200 and a shown sub-header, a drag from y 500 to 1500 gives t =
// 0.05 * (15 - 5) = 0.5, so height 100 and opacity 0.5.
void BonusesView::HandleMainScroll(const Platform::PointerEventData& eventData) {
    const float a = _logoHidden ? _startPointerPosition.y : eventData.Position.y;
    const float b = _logoHidden ? eventData.Position.y : _startPointerPosition.y;
    const float t = std::clamp(_sensitivity * (a / 100 - b / 100), 0.0F, 1.0F);
    const float height = _heightFrom + t * (_heightTo - _heightFrom);
    const float opacity = _opacityFrom + t * (_opacityTo - _opacityFrom);
    if (Platform::LayoutElement* layout = _subheaderLayout.Get()) {
        layout->SetPreferredHeight(height);
    }
    if (Platform::CanvasGroup* group = _subheaderCanvasGroup.Get()) {
        group->SetAlpha(opacity);
    }
    _previousTouchPosition = eventData.Position;
    // At either end the targets are chosen anew, so after a full collapse the next change is an
    // expansion. The start position stays, and the clamp holds t at 0 while the drag goes on the
    // same way.
    if (opacity <= 0 || opacity >= 1) {
        ChooseTargetValues();
    }
}

void BonusesView::OnEndDrag(Platform::PointerEventData& eventData) {
    if (_scrollManipulator == EScrollManipulator::Child) {
        if (ScrollWithoutRaycast* scroll = _bonusesScrollView.Get()) {
            scroll->OnEndDrag(eventData);
        }
        // The next gesture may start on the list without a handover from the sub-header, so the
        // flag is set here for it.
        _shouldBeginBonusDrag = true;
        return;
    }
    const float d = _startPointerPosition.y - eventData.Position.y;
    // Settles towards the current target only. After a full expansion the targets have flipped to
    // collapsing while d is still positive, so the sub-header stays open.
    const bool settle = _logoHidden ? d > 0 : d <= 0;
    if (!settle) {
        return;
    }
    // Linked to the object's destruction, so the tween below is cancelled with the view.
    _cancellationTokenSource.emplace(Platform::CancellationTokenSource::CreateLinkedTokenSource(
        {GetGameObject().GetCancellationTokenOnDestroy()}));
    TaskExtension::ForgetIgnoreOperationCancelledException(EndScrollAsync(_cancellationTokenSource->Token()),
                                                           _logger, "Exception while ending scroll", this);
}

// Animates height and opacity together from where the drag left them. Both Refs are dereferenced
// unchecked, so the layout and canvas group must exist.
Platform::Task<> BonusesView::EndScrollAsync(Platform::CancellationToken token) {
    Platform::LayoutElement& layout = *_subheaderLayout;
    Platform::CanvasGroup& group = *_subheaderCanvasGroup;
    Platform::TweenHandle height =
        Platform::Tween::Create(layout.PreferredHeight(), _heightTo, _endScrollMotionParameters.Time)
            .WithEase(_endScrollMotionParameters.Ease)
            .BindTo(layout)
            .Bind([target = &layout](float value) { target->SetPreferredHeight(value); });
    Platform::Task<> opacity =
        MotionExtension::CreateOpacityTask(group, group.Alpha(), _opacityTo, _endScrollMotionParameters,
                                           Platform::CancelBehaviour::Cancel, token);
    Platform::Task<> both = Platform::WhenAll(height.ToTask(token), std::move(opacity));
    co_await both;
    // Reached only if both animations complete; an exception from the wait skips it, and the next
    // OnBeginDrag chooses the targets again.
    ChooseTargetValues();
}

} // namespace Companion
