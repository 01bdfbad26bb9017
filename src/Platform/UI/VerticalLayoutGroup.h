#pragma once

// Children in a column, top to bottom. Main thread only.

#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Platform {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace Platform
