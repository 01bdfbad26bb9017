#pragma once

#include "GreetingsWindow/IGreetingsWindow.h"
#include "Platform/Reactive/Subject.h"

namespace Companion {

// One for the scene, made when the scene scope is built. Main thread only.
class GreetingsWindow final : public IGreetingsWindow {
public:
    Platform::Observable<Platform::Unit> ScanButtonPressed() const override { return _scanButtonPressed; }
    Platform::Observable<Platform::Unit> OpenPolicyPressed() const override {
        return _openPolicyButtonPressed;
    }
    void OnScanButtonPressed() override { _scanButtonPressed.OnNext(); }
    void OpenPolicy() override { _openPolicyButtonPressed.OnNext(); }

private:
    Platform::Subject<Platform::Unit> _scanButtonPressed;
    Platform::Subject<Platform::Unit> _openPolicyButtonPressed;
};

} // namespace Companion
