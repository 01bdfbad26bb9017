#pragma once

// The base of layout groups: places the active child rectangles of its
// object (those not ignoring layout) inside its own rectangle less the
// padding, and reports the space they need as its own layout sizes. A
// child's position is set from the group's top-left corner (anchors at the
// top left). Changing a setting queues the layout. Main thread only.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/ILayoutController.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/RectOffset.h"
#include "Platform/UI/TextAnchor.h"

#include <glm/vec2.hpp>
#include <vector>

namespace Platform {

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    // Collects the children to place; a subclass adds its horizontal sizes.
    void CalculateLayoutInputHorizontal() override;

    float MinWidth() const override { return _totalMinSize.x; }
    float PreferredWidth() const override { return _totalPreferredSize.x; }
    float FlexibleWidth() const override { return _totalFlexibleSize.x; }
    float MinHeight() const override { return _totalMinSize.y; }
    float PreferredHeight() const override { return _totalPreferredSize.y; }
    float FlexibleHeight() const override { return _totalFlexibleSize.y; }
    int LayoutPriority() const override { return 0; }

    RectTransform& GetRectTransform() const;

protected:
    LayoutGroup() = default;

    // The children collected by the last CalculateLayoutInputHorizontal, for
    // the passes of the same rebuild; a child destroyed since reads as none.
    const std::vector<Ref<RectTransform>>& RectChildren() const { return _rectChildren; }

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return _totalMinSize[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferredSize[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexibleSize[axis]; }

    // 0, 0.5 or 1 of the child alignment along `axis` (y from the top).
    float GetAlignmentOnAxis(int axis) const;
    // Where content of `requiredSpaceWithoutPadding` starts along `axis`,
    // from the left or top edge, after padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;

    // Puts `child` at `position` from the left or top edge, keeping its size.
    void SetChildAlongAxis(RectTransform& child, int axis, float position);
    // The same with the child's size along `axis` set to `size`.
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

    // Queues this group's layout when it is active.
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameCalls() const override { return false; }

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<Ref<RectTransform>> _rectChildren;
    glm::vec2 _totalMinSize{0.0f};
    glm::vec2 _totalPreferredSize{0.0f};
    glm::vec2 _totalFlexibleSize{0.0f};
};

} // namespace Platform
