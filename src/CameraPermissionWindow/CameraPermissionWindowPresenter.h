#pragma once

#include "CameraPermissionWindow/CameraPermissionWindowView.h"
#include "CameraPermissionWindow/ICameraPermissionWindow.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

// For one opening: the buttons reach the model; each outcome plays its
// look, one after the other, and then lets the model go on. Main thread only.
class CameraPermissionWindowPresenter
    : public WindowPresenter<ICameraPermissionWindow, CameraPermissionWindowView> {
public:
    void Initialize() override;

protected:
    Platform::Task<> AfterHideAsync(Platform::CancellationToken token) override;
    void OnDispose() override { _disposables.Dispose(); }

private:
    Platform::CompositeDisposable _disposables;
};

} // namespace Companion
