#pragma once

#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveCommand.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "ScanWindow/IScanWindow.h"

namespace Companion {

// One for the scene: the look left by the last opening (as a rule Pending)
// is what the next one starts from. Main thread only.
class ScanWindow final : public IScanWindow, public Platform::IDisposable {
public:
    Platform::ReadOnlyReactiveProperty<EGlassesScanState> ScanState() const override { return _scanState; }
    Platform::Observable<Platform::Unit> CloseButtonPressed() const override { return _scanButtonPressed; }
    Platform::ReadOnlyReactiveProperty<bool> IsCameraMissing() const override { return _isCameraMissing; }

    void OnScanButtonPressed() override { _scanButtonPressed.Execute(); }
    void ChangeState(EGlassesScanState state) override { _scanState.SetValue(state); }
    void SetCameraMissing(bool isMissing) override { _isCameraMissing.SetValue(isMissing); }

    void Dispose() override {
        _scanState.Dispose();
        _scanButtonPressed.Dispose();
        _isCameraMissing.Dispose();
    }

private:
    Platform::ReactiveProperty<EGlassesScanState> _scanState{EGlassesScanState::None};
    Platform::ReactiveCommand<> _scanButtonPressed;
    Platform::ReactiveProperty<bool> _isCameraMissing{false};
};

} // namespace Companion
