#pragma once

// Gives the home screen's root scroll view. Main thread only.

#include "Platform/Scene/Ref.h"

namespace Companion {

class FastScrollRect;

class IScrollRectProvider {
public:
    virtual ~IScrollRectProvider() = default;

    // The root scroll view; null once it has been destroyed.
    virtual FastScrollRect* ScrollRect() const = 0;
    // Replaces the held scroll view; a null or destroyed one changes nothing.
    virtual void SetScrollRect(Platform::Ref<FastScrollRect> scrollRect) = 0;
};

} // namespace Companion
