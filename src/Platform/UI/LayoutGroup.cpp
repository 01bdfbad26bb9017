/*
 * Gives layout groups their shared machinery: collecting children, reporting totals and placing a
 * child by its distance from the left or top edge. The horizontal input pass fills the child list;
 * a subclass stores its totals through SetLayoutInputForAxis, which the size queries read, and can
 * position children with GetStartOffset and SetChildAlongAxis. Axis 0 is horizontal and axis 1
 * vertical throughout. Changed settings, enabling and disabling queue a rebuild through SetDirty.
 */
#include "Platform/UI/LayoutGroup.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/ComponentCast.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/LayoutRebuilder.h"

namespace Platform {

namespace {

// One active ignorer that answers true is enough; a disabled one has no say.
bool IgnoresLayout(const GameObject& object) {
    for (std::size_t index = 0; index < object.ComponentCount(); ++index) {
        const Component& component = object.GetComponentAt(index);
        const auto* ignorer = ComponentCast<const ILayoutIgnorer>(&component);
        if (ignorer != nullptr && component.IsActiveAndEnabled() && ignorer->IgnoreLayout()) {
            return true;
        }
    }
    return false;
}

} // namespace

void LayoutGroup::SetPadding(RectOffset padding) {
    if (padding == _padding) {
        return;
    }
    _padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment == _childAlignment) {
        return;
    }
    _childAlignment = alignment;
    SetDirty();
}

RectTransform& LayoutGroup::GetRectTransform() const {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    // Placement cannot work without a rectangle, so this throws where SetDirty merely does
    // nothing.
    if (rect == nullptr) {
        throw InvalidOperationException("A layout group needs a RectTransform on '" + GetGameObject().Name() +
                                        "'.");
    }
    return *rect;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list is refilled only here, so later passes of the same rebuild work on the children
    // found now.
    _rectChildren.clear();
    const GameObject& object = GetGameObject();
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        const GameObject& child = object.GetChild(index);
        auto* rect = dynamic_cast<RectTransform*>(&child.GetTransform());
        if (rect == nullptr || !child.ActiveInHierarchy() || IgnoresLayout(child)) {
            continue;
        }
        _rectChildren.emplace_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMinSize[axis] = totalMin;
    _totalPreferredSize[axis] = totalPreferred;
    _totalFlexibleSize[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorHorizontalFraction(_childAlignment) : AnchorVerticalFraction(_childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = static_cast<float>(axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float available = GetRectTransform().GetRect().Size()[axis];
    // With 300 available, 10 padding on each side and 200 of content, the surplus is 80; centred
    // content starts at 10 + 80 * 0.5 = 50. Content that is too large makes the surplus negative,
    // so centred or end-aligned content starts before the padding edge.
    const float surplus = available - (requiredSpaceWithoutPadding + padding);
    return static_cast<float>(axis == 0 ? _padding.Left : _padding.Top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, child.SizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // Anchored at the top-left corner, so the size delta is the size and the
    // position counts from the group's left and top edges.
    child.SetAnchorMin({0.0f, 1.0f});
    child.SetAnchorMax({0.0f, 1.0f});
    glm::vec2 sizeDelta = child.SizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    glm::vec2 anchored = child.AnchoredPosition();
    const float pivot = child.Pivot()[axis];
    // Anchored y grows upward, so distances from the top turn negative. Position 10, size 40 and
    // pivot 0.5 give 30 on x and -30 on y.
    anchored[axis] = axis == 0 ? position + size * pivot : -position - size * (1.0f - pivot);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetDirty() {
    if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform())) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void LayoutGroup::OnEnable() {
    SetDirty();
}

void LayoutGroup::OnDisable() {
    SetDirty();
}

} // namespace Platform
