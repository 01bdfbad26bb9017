#pragma once

// Sizes its own rectangle to the minimum or preferred size its object's
// layout elements report, per axis, keeping the anchors. Main thread only.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/ILayoutController.h"

namespace Platform {

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    bool ReceivesFrameCalls() const override { return false; }

private:
    void HandleSelfFittingAlongAxis(RectAxis axis);
    void SetDirty();

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

} // namespace Platform
