#pragma once

#include "Platform/Graphics/Color.h"

#include <utility>

namespace Companion {

// A two-colour gradient tint on a graphic.
class IUIGradient {
public:
    virtual ~IUIGradient() = default;

    // (from, to): the colours at gradient positions 1 and 0.
    virtual std::pair<Platform::Color, Platform::Color> Gradient() const = 0;
    // Stores both colours and has the graphic rebuild its vertices for the
    // next frame. Without a graphic on the object the colours are stored and
    // NullReferenceException is thrown.
    virtual void SetGradient(Platform::Color from, Platform::Color to) = 0;
};

} // namespace Companion
