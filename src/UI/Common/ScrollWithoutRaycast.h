#pragma once

// An elastic, inertial scroll view that takes no pointer input of its own:
// it moves only when its owner forwards the pointer operations to it (the
// owner decides, gesture by gesture, whether this view or something else
// scrolls). IsOnTop tells the owner whether the last drag step left the
// content at its top. With AutoHideAndExpandViewport the viewport grows
// into a hidden scrollbar's place, when the viewport and the scrollbars
// are direct children of the view. Main thread only.

#include "Platform/UI/ILayoutController.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/ScrollRectBase.h"

namespace Companion {

class ScrollWithoutRaycast : public Platform::ScrollRectBase,
                             public Platform::ILayoutElement,
                             public Platform::ILayoutGroup {
public:
    // Tolerance of the top test.
    static constexpr float Epsilon = 0.001f;

    // The last drag step left the content's vertical position at or above
    // its top (within Epsilon, an elastic pull past the top included).
    bool IsOnTop() const { return _isOnTop; }

    float HorizontalScrollbarSpacing() const { return _horizontalScrollbarSpacing; }
    void SetHorizontalScrollbarSpacing(float spacing);
    float VerticalScrollbarSpacing() const { return _verticalScrollbarSpacing; }
    void SetVerticalScrollbarSpacing(float spacing);

    void OnDrag(Platform::PointerEventData& eventData) override;
    void Rebuild(Platform::CanvasUpdate phase) override;

    // No size wishes of its own.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return -1; }
    float PreferredWidth() const override { return -1; }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return -1; }
    float PreferredHeight() const override { return -1; }
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return -1; }

    // Sizes the viewport around the scrollbars that hide with it.
    void SetLayoutHorizontal() override;
    // Places those scrollbars beside each other's space.
    void SetLayoutVertical() override;

private:
    void UpdateCachedData();
    bool HorizontalScrollingNeeded() const;
    bool VerticalScrollingNeeded() const;

    bool _isOnTop = false;
    float _horizontalScrollbarSpacing = 0;
    float _verticalScrollbarSpacing = 0;
    bool _hSliderExpand = false;
    bool _vSliderExpand = false;
    float _hSliderHeight = 0;
    float _vSliderWidth = 0;
};

} // namespace Companion
