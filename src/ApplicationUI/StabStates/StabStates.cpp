/*
 * Runs the pages of the demonstration mode as a loop of states. StabMainInitializeState opens the
 * dock once and passes on to home; from there a page opens its window, waits for a dock tab or one
 * of its own buttons, and requests the next state. Tab changes go through HandleStabStates, which
 * turns a category into a state, so the pages need not know one another. Page windows are closed
 * in ExitAsync, while the dock stays open between tabs and is closed for creating a task.
 */
#include "ApplicationUI/StabStates/StabStates.h"

#include "ApplicationUI/StabStates/StabPolicyStates.h"
#include "ApplicationUI/StabStates/StabWaits.h"
#include "Common/Extensions/TaskExtension.h"
#include "Platform/Core/Exceptions.h"
#include "Stab/MusicWindow/IMusicModel.h"
#include "Stab/StabChatWindow/IStabChat.h"
#include "Stab/StabMainWindow/IStabMain.h"
#include "Stab/TaskCreatorWindow/ITaskCreator.h"

#include <utility>

namespace Companion {

namespace {

// Requests the state without a payload. The machine may have gone while the caller was waiting;
// the request is then dropped silently.
template <class TState> void Request(const std::weak_ptr<IApplicationUI>& applicationUI) {
    if (const std::shared_ptr<IApplicationUI> machine = applicationUI.lock()) {
        machine->RequestTransition<TState>();
    }
}

// Sends a tab change to HandleStabStates with the category as payload, so the choice of the page
// is made in one place.
void RequestHandle(const std::weak_ptr<IApplicationUI>& applicationUI, EDockCategory category) {
    if (const std::shared_ptr<IApplicationUI> machine = applicationUI.lock()) {
        machine->RequestTransition<HandleStabStates>(HandleStabStatesPayload{category});
    }
}

} // namespace

StabMainInitializeState::StabMainInitializeState(std::shared_ptr<IWindowService> windowService,
                                                 std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                                 std::shared_ptr<IApplicationUI> applicationUI,
                                                 std::shared_ptr<IPermissionService> permissionService,
                                                 std::shared_ptr<IPushMessagingService> pushMessagingService,
                                                 std::shared_ptr<ILogger> logger,
                                                 std::shared_ptr<ITaskModel> taskModel)
    : _windowService(std::move(windowService)), _rootsRectProvider(std::move(rootsRectProvider)),
      _applicationUI(applicationUI), _permissionService(std::move(permissionService)),
      _pushMessagingService(std::move(pushMessagingService)), _logger(std::move(logger)),
      _taskModel(std::move(taskModel)) {}

Platform::Task<> StabMainInitializeState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    // Push messaging and the permission request below are started without being awaited, so
    // neither a slow answer nor a failure holds back the dock. The permission request takes no
    // cancellation token, so leaving this state does not cancel it.
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _pushMessagingService->Initialize(cancellationToken), _logger, "Failed to initialize push messaging",
        this);
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _permissionService->RequestNotificationPermission(), _logger,
        "Exception while requesting notification permission", this);
    Platform::Task<std::shared_ptr<IStabDock>> opening =
        _windowService->OpenAsync<IStabDock>(_rootsRectProvider->DockRoot(), false, cancellationToken);
    // Home selects its tab at once and does not open the dock itself, so the dock has to be open
    // before StabMainState is requested.
    co_await opening;
    // Fills the model before the first page runs. StabTasksWindowState calls InitializeTasks again
    // on each visit, so the method has to bear repeated calls.
    _taskModel->InitializeTasks();
    Request<StabMainState>(_applicationUI);
}

StabMainState::StabMainState(std::shared_ptr<IWindowService> windowService,
                             std::shared_ptr<IApplicationUI> applicationUI, std::shared_ptr<IStabDock> dock,
                             std::shared_ptr<ILogger> logger,
                             std::shared_ptr<IRootsRectProvider> rootsRectProvider)
    : _windowService(std::move(windowService)), _applicationUI(applicationUI), _dock(std::move(dock)),
      _logger(std::move(logger)), _rootsRectProvider(std::move(rootsRectProvider)) {}

Platform::Task<> StabMainState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    // Set here and not left to the dock, because home is also reached without a tap on a tab: at
    // the start of the mode and on the way back from the settings page.
    _dock->ChangeItem(EDockCategory::Home);
    Platform::Task<std::shared_ptr<IStabMain>> opening =
        _windowService->OpenAsync<IStabMain>(_rootsRectProvider->TopWindowRoot(), false, cancellationToken);
    const std::shared_ptr<IStabMain> home = co_await opening;
    // Runs on each visit, once the window is open, and before the wait, which may last as long as
    // the user stays on the page.
    home->FindPending();
    // The button list has one entry, so index 0 is the settings button; passing the dock lets a
    // tab end the wait too.
    Platform::Task<StabWaits::Outcome> waiting = StabWaits::FirstOfAsync(
        {home->OpenPolicyObservable()}, _dock.get(), EDockCategory::Home, cancellationToken);
    const StabWaits::Outcome outcome = co_await waiting;
    // `Tab` is optional and is tested before it is read. With neither a tab nor the button, the
    // state ends without requesting anything.
    if (outcome.Tab) {
        RequestHandle(_applicationUI, *outcome.Tab);
    } else if (outcome.Button == 0) {
        Request<PolicyState>(_applicationUI);
    }
}

// The closing is started but not awaited, so the next page can open while this one is still
// closing; a failure is logged and does not stop the transition.
Platform::Task<> StabMainState::ExitAsync(Platform::CancellationToken cancellationToken) {
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<IStabMain>(cancellationToken), _logger, "Failed to close stab main", this);
    return Platform::Task<>::CompletedTask();
}

HandleStabStates::HandleStabStates(std::shared_ptr<IApplicationUI> applicationUI)
    : _applicationUI(applicationUI) {}

// A pure switchboard: it opens no window and waits for nothing, which is why the cancellation
// token stays unnamed. A payload of Tasks, for instance, leads to StabTasksWindowState. A new dock
// category needs a case here as well as a registered state.
Platform::Task<> HandleStabStates::ExecuteAsync(HandleStabStatesPayload payload,
                                                Platform::CancellationToken) {
    switch (payload.Category) {
    case EDockCategory::Home:
        Request<StabMainState>(_applicationUI);
        break;
    case EDockCategory::Chat:
        Request<StabChatWindowState>(_applicationUI);
        break;
    case EDockCategory::Music:
        Request<MusicWindowState>(_applicationUI);
        break;
    case EDockCategory::Tasks:
        Request<StabTasksWindowState>(_applicationUI);
        break;
    default:
        // Reached by a category without a page, such as None. As this is no coroutine, the
        // exception leaves the call itself and not a returned task; a failure that escapes a state
        // is logged by the machine's run, which then restarts.
        throw Platform::ArgumentException("Unknown EDockCategory: " + ToString(payload.Category));
    }
    return Platform::Task<>::CompletedTask();
}

// Holds what the chat, music and task pages share: the dock to mark and watch, the window service,
// the roots and the way to the machine.
StabTabState::StabTabState(std::shared_ptr<IStabDock> stabDock, std::shared_ptr<ILogger> logger,
                           std::shared_ptr<IApplicationUI> applicationUI,
                           std::shared_ptr<IWindowService> windowService,
                           std::shared_ptr<IRootsRectProvider> rootsRectProvider)
    : _stabDock(std::move(stabDock)), _logger(std::move(logger)), _applicationUI(applicationUI),
      _windowService(std::move(windowService)), _rootsRectProvider(std::move(rootsRectProvider)) {}

// Gives the tab pages one way to pass on the category picked in the dock.
void StabTabState::RequestTab(EDockCategory category) {
    RequestHandle(_applicationUI, category);
}

Platform::Task<> StabChatWindowState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    _stabDock->ChangeItem(EDockCategory::Chat);
    Platform::Task<std::shared_ptr<IStabChat>> opening =
        _windowService->OpenAsync<IStabChat>(_rootsRectProvider->TopWindowRoot(), false, cancellationToken);
    co_await opening;
    // The chat page has no button that leads elsewhere, so the list is empty and a dock tab is the
    // one choice that moves on from here.
    Platform::Task<StabWaits::Outcome> waiting =
        StabWaits::FirstOfAsync({}, _stabDock.get(), EDockCategory::Chat, cancellationToken);
    const StabWaits::Outcome outcome = co_await waiting;
    if (outcome.Tab) {
        RequestTab(*outcome.Tab);
    }
}

// As on the other pages, the window is closed in the background and the exit counts as done at
// once.
Platform::Task<> StabChatWindowState::ExitAsync(Platform::CancellationToken cancellationToken) {
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<IStabChat>(cancellationToken), _logger, "Failed to close stab chat window",
        this);
    return Platform::Task<>::CompletedTask();
}

Platform::Task<> MusicWindowState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    _stabDock->ChangeItem(EDockCategory::Music);
    Platform::Task<std::shared_ptr<IMusicModel>> opening =
        _windowService->OpenAsync<IMusicModel>(_rootsRectProvider->TopWindowRoot(), false, cancellationToken);
    const std::shared_ptr<IMusicModel> music = co_await opening;
    // Called after the window has opened and again on each visit, so Initialize has to cope with a
    // model that was set up before.
    music->Initialize();
    Platform::Task<StabWaits::Outcome> waiting =
        StabWaits::FirstOfAsync({}, _stabDock.get(), EDockCategory::Music, cancellationToken);
    // An outcome without a tab ends the state with no request, so nothing is asked of the machine
    // when the wait ends without a choice.
    const StabWaits::Outcome outcome = co_await waiting;
    if (outcome.Tab) {
        RequestTab(*outcome.Tab);
    }
}

Platform::Task<> MusicWindowState::ExitAsync(Platform::CancellationToken cancellationToken) {
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<IMusicModel>(cancellationToken), _logger, "Failed to close music window",
        this);
    return Platform::Task<>::CompletedTask();
}

Platform::Task<> StabTasksWindowState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    // Runs before the check below, so ChangeItem has to work on a dock that is still closed.
    _stabDock->ChangeItem(EDockCategory::Tasks);
    // CreateTaskWindowState closes the dock and then returns by Undo, so this page may start
    // without one. It is opened and awaited before the page, as the wait below relies on its tabs.
    if (!_windowService->IsOpen<IStabDock>()) {
        Platform::Task<std::shared_ptr<IStabDock>> dockOpening =
            _windowService->OpenAsync<IStabDock>(_rootsRectProvider->DockRoot(), false, cancellationToken);
        co_await dockOpening;
    }
    Platform::Task<std::shared_ptr<ITaskModel>> opening =
        _windowService->OpenAsync<ITaskModel>(_rootsRectProvider->TopWindowRoot(), false, cancellationToken);
    const std::shared_ptr<ITaskModel> tasks = co_await opening;
    tasks->InitializeTasks();
    // Index 0 is the add button, which leads to CreateTaskWindowState; a tab goes through
    // HandleStabStates like on the other pages.
    Platform::Task<StabWaits::Outcome> waiting = StabWaits::FirstOfAsync(
        {tasks->AddTaskPressedObservable()}, _stabDock.get(), EDockCategory::Tasks, cancellationToken);
    const StabWaits::Outcome outcome = co_await waiting;
    if (outcome.Tab) {
        RequestTab(*outcome.Tab);
    } else if (outcome.Button == 0) {
        Request<CreateTaskWindowState>(_applicationUI);
    }
}

// Closes the task window on the way to another tab as well as to the task creator, so the
// returning Undo has to open it anew.
Platform::Task<> StabTasksWindowState::ExitAsync(Platform::CancellationToken cancellationToken) {
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<ITaskModel>(cancellationToken), _logger, "Failed to close task window",
        this);
    return Platform::Task<>::CompletedTask();
}

CreateTaskWindowState::CreateTaskWindowState(std::shared_ptr<ILogger> logger,
                                             std::shared_ptr<IApplicationUI> applicationUI,
                                             std::shared_ptr<IWindowService> windowService,
                                             std::shared_ptr<IRootsRectProvider> rootsRectProvider)
    : _logger(std::move(logger)), _applicationUI(applicationUI), _windowService(std::move(windowService)),
      _rootsRectProvider(std::move(rootsRectProvider)) {}

Platform::Task<> CreateTaskWindowState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    // The creator is shown without tabs, so save and close are the ways out. The dock's closing is
    // not awaited and may overlap the opening of the window.
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<IStabDock>(cancellationToken), _logger, "Failed to close stab dock", this);
    Platform::Task<std::shared_ptr<ITaskCreator>> opening = _windowService->OpenAsync<ITaskCreator>(
        _rootsRectProvider->TopWindowRoot(), false, cancellationToken);
    const std::shared_ptr<ITaskCreator> creator = co_await opening;
    Platform::Task<StabWaits::Outcome> waiting =
        StabWaits::FirstOfAsync({creator->SaveButtonPressed(), creator->CloseButtonPressed()}, nullptr,
                                EDockCategory::None, cancellationToken);
    // The outcome is not read, because save and close lead the same way; storing the task is not
    // done in this state.
    co_await waiting;
    if (const std::shared_ptr<IApplicationUI> machine = _applicationUI.lock()) {
        // Goes back through the machine's history instead of naming a state. Coming from the task
        // page, this runs StabTasksWindowState again, which reopens the dock and calls
        // InitializeTasks.
        machine->Undo();
    }
}

// Closes the creator window however the state is left, so ExecuteAsync needs no closing call of
// its own.
Platform::Task<> CreateTaskWindowState::ExitAsync(Platform::CancellationToken cancellationToken) {
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<ITaskCreator>(cancellationToken), _logger,
        "Failed to close task creator window", this);
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion
