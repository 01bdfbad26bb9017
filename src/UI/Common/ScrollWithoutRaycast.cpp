/*
 * Extends the base scroll view with a top-of-content flag and with a viewport that makes room for
 * its scrollbars. UpdateCachedData works out which bars may give up their space and how large they
 * are; SetLayoutHorizontal then sizes the viewport from that, and SetLayoutVertical fits the bars
 * to the outcome. Both layout steps compare content and view bounds, so the bounds must be
 * refreshed after a size change and before the next comparison.
 */
#include "UI/Common/ScrollWithoutRaycast.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/Scrollbar.h"

namespace Companion {

namespace {

Platform::RectTransform* RectOf(Platform::Scrollbar* scrollbar) {
    return scrollbar != nullptr ? dynamic_cast<Platform::RectTransform*>(&scrollbar->GetTransform())
                                : nullptr;
}

// A missing scrollbar counts as a child, so a view with just one bar can still expand.
bool IsChildOf(const Platform::RectTransform* rect, const Platform::Transform& parent) {
    return rect == nullptr || rect->Parent() == &parent;
}

} // namespace

void ScrollWithoutRaycast::SetHorizontalScrollbarSpacing(float spacing) {
    _horizontalScrollbarSpacing = spacing;
    // The spacing is read only during layout, so the change needs a new pass to show.
    SetDirty();
}

void ScrollWithoutRaycast::SetVerticalScrollbarSpacing(float spacing) {
    _verticalScrollbarSpacing = spacing;
    SetDirty();
}

void ScrollWithoutRaycast::OnDrag(Platform::PointerEventData& eventData) {
    // Worked out before the base class handles the event. When one of these conditions fails,
    // _isOnTop keeps its value from the last step that counted.
    const bool steps = IsDragging() && eventData.Button == Platform::PointerButton::Left && IsActive() &&
                       ViewRect().ScreenPointToLocalPoint(eventData.Position).has_value();
    ScrollRectBase::OnDrag(eventData);
    if (steps) {
        // On the position this step moved to: after an elastic pull at the
        // top it stands below zero, and that still counts as the top.
        _isOnTop = Content()->AnchoredPosition().y <= Epsilon;
    }
}

void ScrollWithoutRaycast::Rebuild(Platform::CanvasUpdate phase) {
    if (phase == Platform::CanvasUpdate::Prelayout) {
        // Done before the base class runs, so the phase starts with current scrollbar sizes.
        UpdateCachedData();
    }
    ScrollRectBase::Rebuild(phase);
}

void ScrollWithoutRaycast::UpdateCachedData() {
    const Platform::Transform& own = GetTransform();
    Platform::RectTransform* horizontalRect = RectOf(HorizontalScrollbar());
    Platform::RectTransform* verticalRect = RectOf(VerticalScrollbar());
    const bool viewIsChild = ViewRect().Parent() == &own;
    // A single bar or viewport parented elsewhere switches expansion off for both axes, because
    // the layout code places them all relative to this view.
    const bool allAreChildren = viewIsChild && IsChildOf(horizontalRect, own) && IsChildOf(verticalRect, own);
    _hSliderExpand = allAreChildren && horizontalRect != nullptr &&
                     HorizontalScrollbarVisibility() == ScrollbarVisibility::AutoHideAndExpandViewport;
    _vSliderExpand = allAreChildren && verticalRect != nullptr &&
                     VerticalScrollbarVisibility() == ScrollbarVisibility::AutoHideAndExpandViewport;
    // The sizes are cached even when the bar doesn't expand; a missing bar counts as 0.
    _hSliderHeight = horizontalRect != nullptr ? horizontalRect->GetRect().Height : 0;
    _vSliderWidth = verticalRect != nullptr ? verticalRect->GetRect().Width : 0;
}

bool ScrollWithoutRaycast::HorizontalScrollingNeeded() const {
    // The margin of 0.01 keeps rounding noise from calling up a scrollbar: content of 300.005 in a
    // view of 300 needs none, content of 300.5 does.
    return ContentBounds().Size().x > ViewBounds().Size().x + 0.01f;
}

bool ScrollWithoutRaycast::VerticalScrollingNeeded() const {
    return ContentBounds().Size().y > ViewBounds().Size().y + 0.01f;
}

// Tries the viewport at full size first, then takes away room for the vertical bar and the
// horizontal bar in turn. The order matters, since each cut can change whether the other bar is
// needed.
void ScrollWithoutRaycast::SetLayoutHorizontal() {
    UpdateCachedData();
    Platform::RectTransform& view = ViewRect();
    Platform::RectTransform* content = Content();
    const auto rebuildContent = [content] {
        if (content != nullptr) {
            Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        }
    };
    if (_hSliderExpand || _vSliderExpand) {
        // With the anchors at the parent's corners, a size delta of 0 fills the parent and a
        // negative one leaves a gap of that size.
        view.SetAnchorMin({0, 0});
        view.SetAnchorMax({1, 1});
        view.SetSizeDelta({0, 0});
        view.SetAnchoredPosition({0, 0});
        rebuildContent();
        UpdateBounds();
    }
    const float verticalGap = _vSliderWidth + _verticalScrollbarSpacing;
    if (_vSliderExpand && VerticalScrollingNeeded()) {
        view.SetSizeDelta({-verticalGap, view.SizeDelta().y});
        // A narrower viewport can change the content's own layout, for example by wrapping text
        // into more lines, so the content is rebuilt before its bounds are measured again.
        rebuildContent();
        UpdateBounds();
    }
    if (_hSliderExpand && HorizontalScrollingNeeded()) {
        view.SetSizeDelta({view.SizeDelta().x, -(_hSliderHeight + _horizontalScrollbarSpacing)});
        UpdateBounds();
    }
    // The narrower viewport may have made vertical scrolling needed after all.
    if (_vSliderExpand && VerticalScrollingNeeded() && view.SizeDelta().x == 0 && view.SizeDelta().y < 0) {
        // A width delta still at 0 shows that the first vertical test took nothing, and a negative
        // height delta that the horizontal bar did. Take a 300 by 200 view, bars 20 thick, no
        // spacing and fixed content of 320 by 190: 190 fits in 200, 320 exceeds 300, the height
        // drops to 180, and now 190 no longer fits, so the width gives up 20 as well.
        view.SetSizeDelta({-verticalGap, view.SizeDelta().y});
    }
}

void ScrollWithoutRaycast::SetLayoutVertical() {
    // The horizontal bar depends on the vertical bar's expand flag, and the other way round below:
    // each bar stretches along its whole side and shortens only to leave the corner to the other.
    if (Platform::RectTransform* horizontalRect = RectOf(HorizontalScrollbar());
        _vSliderExpand && horizontalRect) {
        horizontalRect->SetAnchorMin({0, horizontalRect->AnchorMin().y});
        horizontalRect->SetAnchorMax({1, horizontalRect->AnchorMax().y});
        horizontalRect->SetAnchoredPosition({0, horizontalRect->AnchoredPosition().y});
        // A vertical bar 20 wide with a spacing of 4 gives -24 while it is needed, and 0 lets the
        // horizontal bar run the full width.
        const float width = VerticalScrollingNeeded() ? -(_verticalScrollbarSpacing + _vSliderWidth) : 0;
        horizontalRect->SetSizeDelta({width, horizontalRect->SizeDelta().y});
    }
    if (Platform::RectTransform* verticalRect = RectOf(VerticalScrollbar()); _hSliderExpand && verticalRect) {
        verticalRect->SetAnchorMin({verticalRect->AnchorMin().x, 0});
        verticalRect->SetAnchorMax({verticalRect->AnchorMax().x, 1});
        verticalRect->SetAnchoredPosition({verticalRect->AnchoredPosition().x, 0});
        const float height =
            HorizontalScrollingNeeded() ? -(_hSliderHeight + _horizontalScrollbarSpacing) : 0;
        verticalRect->SetSizeDelta({verticalRect->SizeDelta().x, height});
    }
    UpdateBounds();
}

} // namespace Companion
