#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Platform/Reactive/Unit.h"

namespace Companion {

// The loading screen's model. The view loops its animation until it is
// hidden; when the loads it covers fail, it shows a short message and a
// Retry button instead. Main thread only.
class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;

    // True while the last loads have failed and no retry runs.
    virtual Platform::ReadOnlyReactiveProperty<bool> IsLoadFailed() const = 0;
    // One value per press of the Retry button; no replay.
    virtual Platform::Observable<Platform::Unit> RetryPressed() const = 0;

    virtual void SetLoadFailed(bool isLoadFailed) = 0;
    virtual void Retry() = 0;
};

} // namespace Companion
