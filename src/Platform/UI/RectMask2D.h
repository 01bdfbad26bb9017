#pragma once

// Clips its object's subtree to its rectangle, with no graphic needed. The
// renderer and raycasts honour it through Graphic::ClipRect. Main thread
// only.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Rect.h"
#include "Platform/Scene/RectTransform.h"

#include <optional>

namespace Platform {

class RectMask2D : public Component {
public:
    // The world rectangle it clips to, empty while disabled.
    std::optional<Rect> WorldClipRect() const;

protected:
    bool ReceivesFrameCalls() const override { return false; }
};

// The axis-aligned world bounds of `rect`'s corners.
Rect WorldRectOf(const RectTransform& rect);

} // namespace Platform
