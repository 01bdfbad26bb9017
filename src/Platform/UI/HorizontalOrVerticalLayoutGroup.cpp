/*
 * Measures and places children along one axis at a time, for rows and columns alike.
 * CalculateAlongAxis combines the children's sizes into minimum, preferred and flexible totals,
 * and SetChildrenAlongAxis reads those totals back to share out the real rectangle, so an axis
 * must be calculated before it is set. Both get each child's sizes from GetChildSizes with the
 * same control and expand flags, which keeps the totals and the placement in agreement. Setters
 * mark the layout dirty only when a value really changes.
 */
#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"

#include "Platform/UI/LayoutUtility.h"

#include <algorithm>

namespace Platform {

namespace {

// Clamp that tolerates bounds in the wrong order (minimum wins), as a child
// whose minimum exceeds its preferred size may report.
float ClampTo(float value, float low, float high) {
    // Testing low first lets it win: ClampTo(50, 80, 60) gives 80, where std::clamp would be
    // undefined.
    if (value < low) {
        return low;
    }
    if (value > high) {
        return high;
    }
    return value;
}

// Raises `changed` but does not reset it, so the caller must start it at false.
template <class T> void Assign(T& field, T value, bool& changed) {
    if (field != value) {
        field = value;
        changed = true;
    }
}

} // namespace

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    bool changed = false;
    Assign(_spacing, spacing, changed);
    if (changed) {
        SetDirty();
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool expand) {
    bool changed = false;
    Assign(_childForceExpandWidth, expand, changed);
    if (changed) {
        SetDirty();
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool expand) {
    bool changed = false;
    Assign(_childForceExpandHeight, expand, changed);
    if (changed) {
        SetDirty();
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool control) {
    bool changed = false;
    Assign(_childControlWidth, control, changed);
    if (changed) {
        SetDirty();
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool control) {
    bool changed = false;
    Assign(_childControlHeight, control, changed);
    if (changed) {
        SetDirty();
    }
}

void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool reverse) {
    bool changed = false;
    Assign(_reverseArrangement, reverse, changed);
    if (changed) {
        SetDirty();
    }
}

HorizontalOrVerticalLayoutGroup::ChildSizes
HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                               bool forceExpand) const {
    ChildSizes sizes{};
    const auto rectAxis = static_cast<RectAxis>(axis);
    if (controlSize) {
        const LayoutSizes resolved = LayoutUtility::GetLayoutSizes(child, rectAxis);
        sizes = {resolved.Min, resolved.Preferred, resolved.Flexible};
    } else {
        // An uncontrolled child reports its present size as both minimum and preferred, so it
        // takes no part in shrinking; only force expand can give its cell extra room.
        sizes.Min = child.SizeDelta()[axis];
        sizes.Preferred = sizes.Min;
        sizes.Flexible = 0;
    }
    if (forceExpand) {
        // A larger flexible size of the child's own is kept, so children can still share unevenly.
        sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    }
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis, bool isVertical) {
    const float combinedPadding =
        static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    // True across the stacking direction: axis 1 of a row or axis 0 of a column.
    const bool alongOtherAxis = isVertical != (axis == 1);

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    for (const Ref<RectTransform>& handle : RectChildren()) {
        const RectTransform* child = handle.Get();
        if (child == nullptr) {
            continue;
        }
        const ChildSizes sizes = GetChildSizes(*child, axis, controlSize, forceExpand);
        if (alongOtherAxis) {
            // Across the stack the largest child decides, so the padding is added to each
            // candidate before comparing.
            totalMin = std::max(sizes.Min + combinedPadding, totalMin);
            totalPreferred = std::max(sizes.Preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(sizes.Flexible, totalFlexible);
        } else {
            totalMin += sizes.Min + _spacing;
            totalPreferred += sizes.Preferred + _spacing;
            totalFlexible += sizes.Flexible;
        }
    }
    // The loop adds a spacing after each child, and this takes the last one back. With padding 10,
    // spacing 5 and minimums 20 and 30, the sum is 70 and the total 65.
    if (!alongOtherAxis && !RectChildren().empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Needed because a child's minimum may exceed its preferred size.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = GetRectTransform().GetRect().Size()[axis];
    const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float combinedPadding =
        static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const auto& children = RectChildren();

    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (const Ref<RectTransform>& handle : children) {
            RectTransform* child = handle.Get();
            if (child == nullptr) {
                continue;
            }
            const ChildSizes sizes = GetChildSizes(*child, axis, controlSize, forceExpand);
            // A flexible child may fill the inner size, another stops at its preferred size. With
            // size 100 and padding 20, a child with minimum 10 and preferred 50 gets 50, or 80
            // when flexible. A minimum above the inner size still wins and overflows.
            const float requiredSpace =
                ClampTo(innerSize, sizes.Min, sizes.Flexible > 0 ? size : sizes.Preferred);
            const float startOffset = GetStartOffset(axis, requiredSpace);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, startOffset, requiredSpace);
            } else {
                // Places the unchanged child within its cell: a width of 30 in a cell of 80 at
                // alignment 0.5 is shifted by 25.
                const float offsetInCell = (requiredSpace - child->SizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }

    float position = static_cast<float>(axis == 0 ? Padding().Left : Padding().Top);
    float itemFlexibleMultiplier = 0;
    const float surplusSpace = size - GetTotalPreferredSize(axis);
    if (surplusSpace > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            // Nobody can take the surplus, so the children are aligned as one block. Padding is
            // taken off because the preferred total includes it.
            position = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        } else if (GetTotalFlexibleSize(axis) > 0) {
            // Surplus per unit of flexible size: 60 left over with a flexible total of 3 gives 20
            // for each unit.
            itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // Finds how far all children grow from minimum towards preferred. With totals 100 and 200 and
    // a size of 150 it is 0.5, so a child of 20 to 60 gets 40. Below the minimum total it clamps
    // to 0 and the children overflow; equal totals are skipped to avoid dividing by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp =
            std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                       0.0f, 1.0f);
    }
    for (std::size_t step = 0; step < children.size(); ++step) {
        // Only the visiting order is reversed; positions still advance from the left or top.
        RectTransform* found = children[_reverseArrangement ? children.size() - 1 - step : step].Get();
        if (found == nullptr) {
            continue;
        }
        RectTransform& child = *found;
        const ChildSizes sizes = GetChildSizes(child, axis, controlSize, forceExpand);
        const float childSize =
            sizes.Min + (sizes.Preferred - sizes.Min) * minMaxLerp + sizes.Flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            const float offsetInCell = (childSize - child.SizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, position + offsetInCell);
        }
        // Advances by the cell size even when the child kept its own size, so an uncontrolled
        // child still takes up its full share.
        position += childSize + _spacing;
    }
}

} // namespace Platform
