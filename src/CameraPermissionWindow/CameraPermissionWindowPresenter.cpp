/*
 * Connects the view's three buttons to the model and plays a look for each permission state the
 * model reports. The subscriptions live in one composite that is disposed with the presenter.
 */
#include "CameraPermissionWindow/CameraPermissionWindowPresenter.h"

#include "Platform/Reactive/SubscribeAwait.h"

namespace Companion {

void CameraPermissionWindowPresenter::Initialize() {
    _disposables.Add(View()->AllowClicked().Subscribe([this](const Platform::Unit&) { Model()->Request(); }));
    _disposables.Add(
        View()->GotoHomeClicked().Subscribe([this](const Platform::Unit&) { Model()->GoToHomeScreen(); }));
    _disposables.Add(
        View()->OpenSettingsClicked().Subscribe([this](const Platform::Unit&) { Model()->OpenSettings(); }));
    _disposables.Add(Platform::SubscribeAwait(
        Model()->PermissionState(),
        [this](EPermissionStates state, Platform::CancellationToken token) -> Platform::Task<> {
            CameraPermissionWindowView* view = View();
            // A state can be handled when there is no view to animate.
            if (view == nullptr) {
                co_return;
            }
            Platform::Task<> look = view->ChangeWindowState(state, token);
            co_await look;
            // Runs only after the look has finished, including the success look's closing delay.
            Model()->TryGoNextScreen();
        },
        Platform::AwaitOperation::Sequential));
}

Platform::Task<> CameraPermissionWindowPresenter::AfterHideAsync(Platform::CancellationToken) {
    // Done after hiding, so the reset is not seen on screen.
    Model()->ResetState();
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion
