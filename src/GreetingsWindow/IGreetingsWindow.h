#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"

namespace Companion {

// The first screen's model: its scan and policy buttons. Presses are seen
// only by the subscribers of that moment. Main thread only.
class IGreetingsWindow {
public:
    virtual ~IGreetingsWindow() = default;

    virtual Platform::Observable<Platform::Unit> ScanButtonPressed() const = 0;
    virtual Platform::Observable<Platform::Unit> OpenPolicyPressed() const = 0;
    virtual void OnScanButtonPressed() = 0;
    virtual void OpenPolicy() = 0;
};

} // namespace Companion
