#pragma once

// Children in a row, left to right. Main thread only.

#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Platform {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace Platform
