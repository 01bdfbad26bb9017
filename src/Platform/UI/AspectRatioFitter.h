#pragma once

// Keeps its rectangle at an aspect ratio (width ÷ height): by adjusting the
// height to the width, the width to the height, or by fitting inside or
// covering the parent's rectangle (anchors then stretch over the parent,
// centred). Applies at once on every change and again in each layout pass.
// Main thread only.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/ILayoutController.h"

namespace Platform {

class AspectRatioFitter : public Component, public ILayoutSelfController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode GetAspectMode() const { return _aspectMode; }
    void SetAspectMode(AspectMode mode);
    float AspectRatio() const { return _aspectRatio; }
    // Kept at 0.001 or more so no size turns infinite; NaN is ignored.
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override { UpdateRect(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameCalls() const override { return false; }

private:
    void UpdateRect();
    void SetDirty();

    AspectMode _aspectMode = AspectMode::None;
    float _aspectRatio = 1;
};

} // namespace Platform
