#pragma once

#include "GlassesWindow/EGlassesScanState.h"
#include "Platform/Async/CancellationToken.h"

#include <functional>

namespace Companion {

// The token a view plays one change under, and what it calls when done.
struct CancellableAnimation {
    Platform::CancellationToken CancellationToken;
    std::function<void()> Callback;
};

// One change of the camera window's look, as the model publishes it.
struct ScanState {
    EGlassesScanState State = EGlassesScanState::None;
    Companion::CancellableAnimation CancellableAnimation;
};

} // namespace Companion
