/*
 * Lays out a row by passing false for isVertical throughout, which makes axis 0 the one children
 * are stacked along and axis 1 the one across.
 */
#include "Platform/UI/HorizontalLayoutGroup.h"

namespace Platform {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalculateAlongAxis(1, false);
}

void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}

void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

} // namespace Platform
