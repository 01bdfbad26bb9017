/*
 * Relays events between the permission window and the code that acts on them, and holds the latest
 * permission outcome. Button calls become events on their subjects, and nothing here asks for the
 * permission itself. The outcome comes back through ChangeState, and TryGoNextScreen turns a
 * granted one into the signal to move on. As one object serves repeated openings, ResetState has
 * to run between them.
 */
#pragma once

#include "CameraPermissionWindow/ICameraPermissionWindow.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"

namespace Companion {

// One for the scene. Main thread only.
class CameraPermissionWindow final : public ICameraPermissionWindow, public Platform::IDisposable {
public:
    Platform::Observable<Platform::Unit> RequestButtonPressed() const override {
        return _requestButtonPressed;
    }
    Platform::Observable<Platform::Unit> GoToHomeScreenPressed() const override {
        return _gotoHomeScreenPressed;
    }
    Platform::Observable<Platform::Unit> OpenSettingsPressed() const override { return _openSettingsPressed; }
    Platform::Observable<Platform::Unit> GoNextScreenObservable() const override { return _goNextScreen; }
    Platform::ReadOnlyReactiveProperty<EPermissionStates> PermissionState() const override {
        return _permissionState;
    }

    void ChangeState(EPermissionStates state) override { _permissionState.SetValue(state); }
    void Request() override { _requestButtonPressed.OnNext(); }
    void GoToHomeScreen() override { _gotoHomeScreenPressed.OnNext(); }
    void OpenSettings() override { _openSettingsPressed.OnNext(); }
    void TryGoNextScreen() override {
        // Tests the state at the time of the call, so a caller may try after any outcome;
        // everything but Granted emits nothing.
        if (_permissionState.Value() == EPermissionStates::Granted) {
            _goNextScreen.OnNext();
        }
    }
    // Without this, the next opening would start from the previous outcome.
    void ResetState() override { _permissionState.SetValue(EPermissionStates::None); }

    void Dispose() override {
        _requestButtonPressed.Dispose();
        _gotoHomeScreenPressed.Dispose();
        _openSettingsPressed.Dispose();
        _goNextScreen.Dispose();
        _permissionState.Dispose();
    }

private:
    Platform::Subject<Platform::Unit> _requestButtonPressed;
    Platform::Subject<Platform::Unit> _gotoHomeScreenPressed;
    Platform::Subject<Platform::Unit> _openSettingsPressed;
    Platform::Subject<Platform::Unit> _goNextScreen;
    // None stands for no outcome yet.
    Platform::ReactiveProperty<EPermissionStates> _permissionState{EPermissionStates::None};
};

} // namespace Companion
