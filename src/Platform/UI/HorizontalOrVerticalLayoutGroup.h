#pragma once

// A row or a column of children with spacing between them. Along the main
// axis each child gets its minimum size, then up to its preferred size as
// space allows, then a share of the rest by flexible size; across it each
// child gets the inner size clamped to its own sizes. With child control
// off on an axis the child keeps its size there and is only placed (and
// aligned in its cell); child force expand counts every child as at least
// 1 flexible. Main thread only.

#include "Platform/UI/LayoutGroup.h"

namespace Platform {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    bool ChildForceExpandWidth() const { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool expand);
    bool ChildForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool expand);
    bool ChildControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool control);
    bool ChildControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool control);
    // Places the last child first.
    bool ReverseArrangement() const { return _reverseArrangement; }
    void SetReverseArrangement(bool reverse);

protected:
    HorizontalOrVerticalLayoutGroup() = default;

    void CalculateAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    struct ChildSizes {
        float Min;
        float Preferred;
        float Flexible;
    };
    ChildSizes GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand) const;

    float _spacing = 0;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
    bool _reverseArrangement = false;
};

} // namespace Platform
