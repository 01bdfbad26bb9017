#pragma once

// Clips its object's subtree to its rectangle, the shape of the graphic on
// the same object (drawn as its rectangle here); that graphic itself is
// drawn only with ShowMaskGraphic. The renderer and raycasts honour it
// through Graphic::ClipRect. Main thread only.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Rect.h"

#include <optional>

namespace Platform {

class Mask : public Component {
public:
    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool show) { _showMaskGraphic = show; }

    // The world rectangle it clips to, empty while disabled.
    std::optional<Rect> WorldClipRect() const;

protected:
    bool ReceivesFrameCalls() const override { return false; }

private:
    bool _showMaskGraphic = true;
};

} // namespace Platform
