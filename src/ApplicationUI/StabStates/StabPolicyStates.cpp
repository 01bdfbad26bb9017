/*
 * Runs the settings page and its deletion popup as two states that hand over to each other. Both
 * open a window, wait for one button and pick the next state from its index, which follows the
 * order of the list given to FirstOfAsync. The page stays open under the popup, so whichever state
 * leaves the pair has to close it: PolicyState on back and log out, DeleteAccountState after a
 * deletion.
 */
#include "ApplicationUI/StabStates/StabPolicyStates.h"

#include "ApplicationUI/StabStates/StabStates.h"
#include "ApplicationUI/StabStates/StabWaits.h"
#include "ApplicationUI/States/GreetingsWindowState.h"
#include "Common/Extensions/TaskExtension.h"
#include "Common/Preferences/PreferencesExtensions.h"
#include "DeletePopupWindow/IDeletePopup.h"
#include "Stab/StabDock/IStabDock.h"
#include "Utils/Data/StabQRTokens.h"
#include "Utils/SavePath.h"

#include <utility>

namespace Companion {

PolicyState::PolicyState(std::shared_ptr<IWindowService> windowService,
                         std::shared_ptr<IApplicationUI> applicationUI, std::shared_ptr<ILogger> logger,
                         std::shared_ptr<IPolicy> policyWindow,
                         std::shared_ptr<IRootsRectProvider> rootsRectProvider)
    : _windowService(std::move(windowService)), _applicationUI(applicationUI), _logger(std::move(logger)),
      _policyWindow(std::move(policyWindow)), _rootsRectProvider(std::move(rootsRectProvider)) {}

Platform::Task<> PolicyState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    // The dock is open when the user comes from home and already closed when the popup returns
    // here. Its closing is not awaited, so the page can open meanwhile and a failure ends up in
    // the log.
    if (_windowService->IsOpen<IStabDock>()) {
        TaskExtension::ForgetIgnoreOperationCancelledException(
            _windowService->CloseAsync<IStabDock>(cancellationToken), _logger, "Cannot close stab dock",
            this);
    }
    // After a declined deletion the page is still open, so the window kept in `_policyWindow` is
    // used again instead of being opened a second time.
    if (!_windowService->IsOpen<IPolicy>()) {
        Platform::Task<std::shared_ptr<IPolicy>> opening =
            _windowService->OpenAsync<IPolicy>(_rootsRectProvider->TopWindowRoot(), false, cancellationToken);
        _policyWindow = co_await opening;
    }
    const std::shared_ptr<IPolicy> policy = _policyWindow;
    // The indexes are 0 for back, 1 for exit and 2 for delete; reordering the list means changing
    // the tests below. No dock is passed, as this page is shown without one.
    Platform::Task<StabWaits::Outcome> waiting =
        StabWaits::FirstOfAsync({policy->BackPressed(), policy->ExitPressed(), policy->DeletePressed()},
                                nullptr, EDockCategory::None, cancellationToken);
    const StabWaits::Outcome outcome = co_await waiting;
    const std::shared_ptr<IApplicationUI> machine = _applicationUI.lock();
    // The machine is held weakly and may be gone after the wait; a negative index means that no
    // button was chosen. Either way there is nothing to request.
    if (machine == nullptr || outcome.Button < 0) {
        co_return;
    }
    if (outcome.Button == 2) {
        // The page stays under the popup.
        machine->RequestTransition<DeleteAccountState>();
        co_return;
    }
    // StabMainState selects its tab without opening the dock, so the dock has to be open again
    // before that state is requested.
    if (outcome.Button == 0) {
        Platform::Task<std::shared_ptr<IStabDock>> dockOpening =
            _windowService->OpenAsync<IStabDock>(_rootsRectProvider->DockRoot(), false, cancellationToken);
        co_await dockOpening;
    }
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<IPolicy>(cancellationToken), _logger, "Cannot close policy window", this);
    if (outcome.Button == 0) {
        machine->RequestTransition<StabMainState>();
    } else {
        // Index 1, the log-out: the stored token is left untouched.
        machine->RequestTransition<GreetingsWindowState>();
    }
}

DeleteAccountState::DeleteAccountState(std::shared_ptr<IWindowService> windowService,
                                       std::shared_ptr<IApplicationUI> applicationUI,
                                       std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                       std::shared_ptr<IPreferences> preferences,
                                       std::shared_ptr<ITaskModel> tasksModel,
                                       std::shared_ptr<IStabChat> stabChat, std::shared_ptr<ILogger> logger)
    : _windowService(std::move(windowService)), _applicationUI(applicationUI),
      _rootsRectProvider(std::move(rootsRectProvider)), _preferences(std::move(preferences)),
      _tasksModel(std::move(tasksModel)), _stabChat(std::move(stabChat)), _logger(std::move(logger)) {}

Platform::Task<> DeleteAccountState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    Platform::Task<std::shared_ptr<IDeletePopup>> opening =
        _windowService->OpenAsync<IDeletePopup>(_rootsRectProvider->OverlayRoot(), false, cancellationToken);
    const std::shared_ptr<IDeletePopup> popup = co_await opening;
    Platform::Task<StabWaits::Outcome> waiting = StabWaits::FirstOfAsync(
        {popup->OnDeletePressed(), popup->OnClosePressed()}, nullptr, EDockCategory::None, cancellationToken);
    const StabWaits::Outcome outcome = co_await waiting;
    const std::shared_ptr<IApplicationUI> machine = _applicationUI.lock();
    if (machine == nullptr || outcome.Button < 0) {
        co_return;
    }
    if (outcome.Button == 0) {
        // The data is removed before the greetings are requested, so that the next state already
        // finds the token gone.
        DeleteAccountData();
        TaskExtension::ForgetIgnoreOperationCancelledException(
            _windowService->CloseAsync<IPolicy>(cancellationToken), _logger, "Failed to close policy window",
            this);
        machine->RequestTransition<GreetingsWindowState>();
    } else {
        // Index 1, the popup was closed: the page below is still open and PolicyState picks it up
        // again.
        machine->RequestTransition<PolicyState>();
    }
}

// Starts the closing and returns a finished task, so the machine can go on to the next state
// without waiting for the popup.
Platform::Task<> DeleteAccountState::ExitAsync(Platform::CancellationToken cancellationToken) {
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<IDeletePopup>(cancellationToken), _logger, "Failed to close delete popup",
        this);
    return Platform::Task<>::CompletedTask();
}

void DeleteAccountState::DeleteAccountData() {
    _tasksModel->Clear();
    _stabChat->Clear();
    DeleteToken();
}

void DeleteAccountState::DeleteToken() {
    // Both values are read before Remove below, while the current token can still be compared with
    // the list.
    const bool hasToken = _preferences->Has(SavePath::QRSavePath);
    const std::string current = _preferences->GetString(SavePath::QRSavePath);
    const auto stored = PreferencesExtensions::Get<StabQRTokens>(_preferences.get(), SavePath::StabQRs);
    StabQRTokens kept;
    for (const std::string& token : stored.Tokens) {
        // Drops each entry equal to the current token: with B current, the list A, B, C, B becomes
        // A, C. Without a current token the list is kept whole.
        if (!hasToken || token != current) {
            kept.Tokens.push_back(token);
        }
    }
    _preferences->Remove(SavePath::QRSavePath);
    // Written back even when nothing is left, because SeedStabTokens fills the list again as soon
    // as the key is absent. Save follows both changes, so one call covers them.
    PreferencesExtensions::Set(_preferences.get(), SavePath::StabQRs, kept);
    _preferences->Save();
}

} // namespace Companion
