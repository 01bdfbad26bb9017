/*
 * Forwards each layout pass to inherited along-axis code, with axis 0 for horizontal and 1 for
 * vertical.
 */
#include "Platform/UI/VerticalLayoutGroup.h"

namespace Platform {

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalculateAlongAxis(1, true);
}

void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}

void VerticalLayoutGroup::SetLayoutVertical() {
    // The flag stays true on both axes; only the axis index changes.
    SetChildrenAlongAxis(1, true);
}

} // namespace Platform
