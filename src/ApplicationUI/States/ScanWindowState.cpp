/*
 * Signs the user in from a scanned QR code, using a camera window and a scan window that move
 * through the same scan states. ExecuteAsync opens both, waits for a code, checks it, saves it on
 * success and asks for the next state. TryUndo runs beside it and turns the close button into a
 * return to the greetings. The two share _cancellationTokenSource: closing or leaving cancels the
 * scan and the state changes. Opening the windows and the sign-in request use the state's own
 * token instead.
 */
#include "ApplicationUI/States/ScanWindowState.h"

#include "ApplicationUI/States/GreetingsWindowState.h"
#include "ApplicationUI/States/OtherStates.h"
#include "Common/Extensions/TaskExtension.h"
#include "Common/Preferences/PreferencesExtensions.h"
#include "GlassesWindow/IGlassesWindow.h"
#include "Platform/Reactive/FirstAsync.h"
#include "ScanWindow/IScanWindow.h"
#include "Utils/Data/StabQRTokens.h"
#include "Utils/SavePath.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Companion {

ScanWindowState::ScanWindowState(std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                 std::shared_ptr<IWindowService> windowService,
                                 std::shared_ptr<Client> client, std::shared_ptr<ILogger> logger,
                                 std::shared_ptr<IPreferences> preferences,
                                 std::shared_ptr<IApplicationUI> applicationUI,
                                 std::shared_ptr<IPushMessagingService> pushMessagingService)
    : _rootsRectProvider(std::move(rootsRectProvider)), _windowService(std::move(windowService)),
      _client(std::move(client)), _logger(std::move(logger)), _preferences(std::move(preferences)),
      _applicationUI(applicationUI), _pushMessagingService(std::move(pushMessagingService)) {}

Platform::Task<> ScanWindowState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    // Ends waits left from an earlier entry before their source is replaced; afterwards nothing
    // could cancel them through this object.
    CancelStateTokenSource();
    _cancellationTokenSource =
        Platform::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken});
    const Platform::CancellationToken linked = _cancellationTokenSource->Token();

    Platform::Task<std::shared_ptr<IGlassesWindow>> openingGlasses =
        _windowService->OpenAsync<IGlassesWindow>(_rootsRectProvider->TopWindowRoot(), false,
                                                  cancellationToken);
    _glassesWindow = co_await openingGlasses;
    // A camera that fails to start does not end the entry: the scan window is still opened, so
    // that the user sees the problem and has a button to leave with.
    bool cameraStarted = true;
    try {
        _glassesWindow->Start();
    } catch (...) {
        // Shown on the overlay below; the user leaves with its close button.
        _logger->Error("Failed to start the camera", std::current_exception(), this);
        cameraStarted = false;
    }

    Platform::Task<std::shared_ptr<IScanWindow>> openingScan =
        _windowService->OpenAsync<IScanWindow>(_rootsRectProvider->TopWindowRoot(), false, cancellationToken);
    _scanWindow = co_await openingScan;
    // Started before the camera check below, because after that early return the close button is
    // the way out that remains.
    TaskExtension::ForgetIgnoreOperationCancelledException(TryUndo(linked), _logger,
                                                           "Failed close Scan window", this);

    _scanWindow->SetCameraMissing(!cameraStarted);
    _scanWindow->ChangeState(EGlassesScanState::WaitForQr);
    if (!cameraStarted) {
        co_return;
    }
    // The scan window changes at once, while the camera window's change is awaited. Scanning
    // therefore starts only after the camera window has finished its change to WaitForQr.
    Platform::Task<> waiting = _glassesWindow->ChangeState(EGlassesScanState::WaitForQr, linked);
    co_await waiting;

    Platform::Task<std::string> scanning = _glassesWindow->ScanQRCode(linked);
    const std::string text = co_await scanning;
    if (text.empty()) {
        // Cancelled, or the camera stopped: nothing was read, nothing is sent.
        linked.ThrowIfCancellationRequested();
        _logger->Warning("The scan ended without a QR code", nullptr, this);
        co_return;
    }
    // May be empty; the sign-in then goes ahead without a push token.
    const std::optional<std::string> pushToken = _pushMessagingService->GetToken();

    _scanWindow->ChangeState(EGlassesScanState::Pending);
    Platform::Task<> pending = _glassesWindow->ChangeState(EGlassesScanState::Pending, linked);
    co_await pending;

    // A code found in the stored list counts as signed in without a request. Any other code is
    // decided by the client's answer.
    bool signedIn = IsTokenStab(text);
    if (!signedIn) {
        // The state's own token: the close button does not abort a request on its way.
        Platform::Task<bool> signIn = _client->TryAuthenticate(text, pushToken, cancellationToken);
        signedIn = co_await signIn;
    }
    // After Failed nothing is saved and no transition is asked for; the method just ends, and
    // TryUndo still waits for the close button.
    const EGlassesScanState outcome = signedIn ? EGlassesScanState::Success : EGlassesScanState::Failed;
    _scanWindow->ChangeState(outcome);
    Platform::Task<> shown = _glassesWindow->ChangeState(outcome, linked);
    co_await shown;
    if (signedIn) {
        // Saved only after success, and before the transition that ends this state is requested.
        _preferences->SetString(SavePath::QRSavePath, text);
        RequestNext(text);
    }
}

// The stored list is checked first, so a code on it leads to the demonstration even when the
// tutorial has been passed. For other codes the flag decides: true gives the loading screen, while
// false or a missing entry gives the welcome tutorial.
void ScanWindowState::RequestNext(const std::string& token) {
    const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock();
    if (applicationUI == nullptr) {
        return;
    }
    if (IsTokenStab(token)) {
        OtherStates::RequestDemonstration(*applicationUI, *_logger, this);
    } else if (PreferencesExtensions::GetBool(_preferences.get(), SavePath::TutorialPassedPath, false)) {
        OtherStates::RequestLoadingScreen(*applicationUI, false);
    } else {
        OtherStates::RequestWelcomeTutorial(*applicationUI);
    }
}

// A token cancelled before the start ends this without listening or asking for a transition.
Platform::Task<> ScanWindowState::TryUndo(Platform::CancellationToken cancellationToken) {
    if (cancellationToken.IsCancellationRequested()) {
        co_return;
    }
    // A local owner keeps the window alive during the wait, whatever happens to the member
    // meanwhile.
    const std::shared_ptr<IScanWindow> scanWindow = _scanWindow;
    Platform::Task<std::optional<Platform::Unit>> closed =
        Platform::FirstOrEndAsync(scanWindow->CloseButtonPressed(), cancellationToken);
    co_await closed;
    // Stops the scan first, so that a code read after the press cannot move the user on while the
    // greetings are being requested.
    CancelStateTokenSource();
    if (const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock()) {
        applicationUI->RequestTransition<GreetingsWindowState>();
    }
}

// Entry, the close button and exit all call this, in varying order. Whichever comes first does the
// work, and the others find the member empty and return.
void ScanWindowState::CancelStateTokenSource() {
    if (!_cancellationTokenSource) {
        return;
    }
    // Cleared first: a wait that ends inside Cancel may come back here.
    Platform::CancellationTokenSource source = std::move(*_cancellationTokenSource);
    _cancellationTokenSource.reset();
    source.Cancel();
    source.Dispose();
}

// Reads the list from the preferences on each call and compares whole strings. ExecuteAsync and
// RequestNext both ask, so the result is not passed between them.
bool ScanWindowState::IsTokenStab(const std::string& token) const {
    const StabQRTokens stored =
        PreferencesExtensions::Get(_preferences.get(), SavePath::StabQRs, StabQRTokens{});
    return std::find(stored.Tokens.begin(), stored.Tokens.end(), token) != stored.Tokens.end();
}

// The waits are cancelled before the camera stops, so the scan is told to end first. A camera that
// fails to stop is logged and does not keep the windows from closing.
Platform::Task<> ScanWindowState::ExitAsync(Platform::CancellationToken cancellationToken) {
    CancelStateTokenSource();
    // An entry that failed before opening its windows leaves them unset.
    if (_glassesWindow != nullptr) {
        try {
            _glassesWindow->Stop();
        } catch (...) {
            _logger->Error("Failed to stop the camera", std::current_exception(), this);
        }
    }
    // Each window is checked separately, since an entry cut short may have opened only the camera
    // window.
    if (_windowService->IsOpen<IScanWindow>()) {
        TaskExtension::ForgetIgnoreOperationCancelledException(
            _windowService->CloseAsync<IScanWindow>(cancellationToken), _logger, "Failed close scan window",
            this);
    }
    if (_windowService->IsOpen<IGlassesWindow>()) {
        TaskExtension::ForgetIgnoreOperationCancelledException(
            _windowService->CloseAsync<IGlassesWindow>(cancellationToken), _logger,
            "Failed close glasses window", this);
    }
    if (_scanWindow != nullptr) {
        _scanWindow->ChangeState(EGlassesScanState::Pending);
    }
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion
