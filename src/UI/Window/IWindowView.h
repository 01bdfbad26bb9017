#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"

namespace Companion {

// The visible part of a window: a component on the window's object that
// shows and hides it. A cancelled show or hide is a normal end, its
// activation reverted. Main thread only.
class IWindowView {
public:
    virtual ~IWindowView() = default;

    virtual Platform::Task<> ShowAsync(Platform::CancellationToken cancellationToken) = 0;
    virtual Platform::Task<> HideAsync(Platform::CancellationToken cancellationToken) = 0;
};

} // namespace Companion
