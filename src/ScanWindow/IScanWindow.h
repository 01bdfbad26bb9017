#pragma once

#include "GlassesWindow/EGlassesScanState.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Platform/Reactive/Unit.h"

namespace Companion {

// The scan overlay's model: its texts follow the sign-in's look, and its
// close button leaves the scan. Main thread only.
class IScanWindow {
public:
    virtual ~IScanWindow() = default;

    // Publishes only changes.
    virtual Platform::ReadOnlyReactiveProperty<EGlassesScanState> ScanState() const = 0;
    // One element per press of the close button.
    virtual Platform::Observable<Platform::Unit> CloseButtonPressed() const = 0;
    // True while the camera could not be started: the overlay says so
    // instead of its instruction.
    virtual Platform::ReadOnlyReactiveProperty<bool> IsCameraMissing() const = 0;

    virtual void OnScanButtonPressed() = 0;
    virtual void ChangeState(EGlassesScanState state) = 0;
    virtual void SetCameraMissing(bool isMissing) = 0;
};

} // namespace Companion
