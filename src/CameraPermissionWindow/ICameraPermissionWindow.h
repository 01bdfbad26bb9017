#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Platform/Reactive/Unit.h"
#include "Utils/EPermissionStates.h"

namespace Companion {

// The camera-permission window's model: its three buttons, the request's
// outcome it shows, and the go-ahead once a granted look has been seen.
// Main thread only.
class ICameraPermissionWindow {
public:
    virtual ~ICameraPermissionWindow() = default;

    virtual Platform::Observable<Platform::Unit> RequestButtonPressed() const = 0;
    virtual Platform::Observable<Platform::Unit> GoToHomeScreenPressed() const = 0;
    virtual Platform::Observable<Platform::Unit> OpenSettingsPressed() const = 0;
    // One element per TryGoNextScreen while Granted.
    virtual Platform::Observable<Platform::Unit> GoNextScreenObservable() const = 0;
    // Publishes only changes.
    virtual Platform::ReadOnlyReactiveProperty<EPermissionStates> PermissionState() const = 0;

    virtual void ChangeState(EPermissionStates state) = 0;
    virtual void Request() = 0;
    virtual void GoToHomeScreen() = 0;
    virtual void OpenSettings() = 0;
    virtual void TryGoNextScreen() = 0;
    // Back to None, after the window has been hidden.
    virtual void ResetState() = 0;
};

} // namespace Companion
