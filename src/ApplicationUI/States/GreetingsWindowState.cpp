/*
 * Opens the greetings window, waits for one of its two buttons and picks the next state from it.
 * The policy button leads to MainPolicyState. The scan button leads to ScanWindowState if the
 * camera permission is held, and to RequestCameraPermissionState if not. ExitAsync then starts
 * closing the window.
 */
#include "ApplicationUI/States/GreetingsWindowState.h"

#include "ApplicationUI/States/FirstPress.h"
#include "ApplicationUI/States/MainPolicyState.h"
#include "ApplicationUI/States/RequestCameraPermissionState.h"
#include "ApplicationUI/States/ScanWindowState.h"
#include "Common/Extensions/TaskExtension.h"
#include "GreetingsWindow/IGreetingsWindow.h"

#include <utility>

namespace Companion {

GreetingsWindowState::GreetingsWindowState(std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                           std::shared_ptr<IWindowService> windowService,
                                           std::shared_ptr<IApplicationUI> applicationUI,
                                           std::shared_ptr<IPermissionService> permissionService,
                                           std::shared_ptr<ILogger> logger)
    : _rootsRectProvider(std::move(rootsRectProvider)), _windowService(std::move(windowService)),
      _applicationUI(applicationUI), _permissionService(std::move(permissionService)),
      _logger(std::move(logger)) {}

Platform::Task<> GreetingsWindowState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    Platform::Task<std::shared_ptr<IGreetingsWindow>> opening = _windowService->OpenAsync<IGreetingsWindow>(
        _rootsRectProvider->TopWindowRoot(), false, cancellationToken);
    const std::shared_ptr<IGreetingsWindow> window = co_await opening;
    // The order of the streams gives the index its meaning: policy is 0 and scan is 1. Swapping
    // them here would swap the branches below.
    Platform::Task<int> pressed =
        FirstPressAsync({window->OpenPolicyPressed(), window->ScanButtonPressed()}, cancellationToken);
    // A failed or cancelled wait throws here, and no transition is requested.
    const int button = co_await pressed;
    const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock();
    // The pointer is weak and is locked only after the wait, since the application UI may have
    // gone away in the meantime.
    if (applicationUI == nullptr) {
        co_return;
    }
    // The permission is looked up after the press, not when the window opens, so a permission
    // granted in between counts.
    if (button == 0) {
        applicationUI->RequestTransition<MainPolicyState>();
    } else if (_permissionService->HasPermission(CameraPermission)) {
        applicationUI->RequestTransition<ScanWindowState>();
    } else {
        applicationUI->RequestTransition<RequestCameraPermissionState>();
    }
}

Platform::Task<> GreetingsWindowState::ExitAsync(Platform::CancellationToken cancellationToken) {
    // The closing is started and left to run, so the exit completes at once; a failure only
    // reaches the log.
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<IGreetingsWindow>(cancellationToken), _logger,
        "Cannot close greeting window", this);
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion
