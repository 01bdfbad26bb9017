#pragma once

// The three containers of the user-interface canvas that windows open
// under: full-screen windows, the dock, and popups and pages over a window.
// Each reads as null once its object is destroyed. Main thread only.

#include "Platform/Scene/RectTransform.h"

namespace Companion {

class IRootsRectProvider {
public:
    virtual ~IRootsRectProvider() = default;

    virtual Platform::RectTransform* TopWindowRoot() const = 0;
    virtual Platform::RectTransform* DockRoot() const = 0;
    virtual Platform::RectTransform* OverlayRoot() const = 0;
};

} // namespace Companion
