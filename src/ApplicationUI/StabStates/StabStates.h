#pragma once

// The demonstration mode's states: the start, the home, the routing of the
// demonstration dock's tabs, the chat, music and task tabs and the task
// creator. None of them reaches the server. Each is one instance of the
// scene scope. Main thread only.

#include "ApplicationUI/IApplicationUI.h"
#include "Logger/ILogger.h"
#include "PermissionService/IPermissionService.h"
#include "Platform/Container/Dependencies.h"
#include "Services/PushMessaging/IPushMessagingService.h"
#include "Stab/StabDock/IStabDock.h"
#include "Stab/TaskWindow/ITaskModel.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Utils/EDockCategory.h"
#include "Veltrane/State.h"

#include <memory>

namespace Companion {

// Opens the demonstration dock, loads the stored tasks and goes home.
class StabMainInitializeState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<IWindowService, IRootsRectProvider, IApplicationUI,
                                          IPermissionService, IPushMessagingService, ILogger, ITaskModel>;

    StabMainInitializeState(std::shared_ptr<IWindowService> windowService,
                            std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                            std::shared_ptr<IApplicationUI> applicationUI,
                            std::shared_ptr<IPermissionService> permissionService,
                            std::shared_ptr<IPushMessagingService> pushMessagingService,
                            std::shared_ptr<ILogger> logger, std::shared_ptr<ITaskModel> taskModel);

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IWindowService> _windowService;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IPermissionService> _permissionService;
    std::shared_ptr<IPushMessagingService> _pushMessagingService;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<ITaskModel> _taskModel;
};

// The demonstration home with the first waiting task.
class StabMainState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject =
        Platform::Dependencies<IWindowService, IApplicationUI, IStabDock, ILogger, IRootsRectProvider>;

    StabMainState(std::shared_ptr<IWindowService> windowService,
                  std::shared_ptr<IApplicationUI> applicationUI, std::shared_ptr<IStabDock> dock,
                  std::shared_ptr<ILogger> logger, std::shared_ptr<IRootsRectProvider> rootsRectProvider);

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    // Starts closing the home ("Failed to close stab main").
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IWindowService> _windowService;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IStabDock> _dock;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
};

struct HandleStabStatesPayload {
    EDockCategory Category = EDockCategory::None;
};

// Routes a tapped tab of the demonstration dock to its state.
class HandleStabStates final : public Veltrane::State<IApplicationUI, HandleStabStatesPayload> {
public:
    using Payload = HandleStabStatesPayload;
    using Inject = Platform::Dependencies<IApplicationUI>;

    explicit HandleStabStates(std::shared_ptr<IApplicationUI> applicationUI);

protected:
    // Throws ArgumentException "Unknown EDockCategory: <name>" for a tab the
    // demonstration dock does not have.
    Platform::Task<> ExecuteAsync(HandleStabStatesPayload payload,
                                  Platform::CancellationToken cancellationToken) override;

private:
    std::weak_ptr<IApplicationUI> _applicationUI;
};

// Common shape of the chat, music and task tabs: select the own tab, show
// the window, leave for another tab.
class StabTabState : public Veltrane::State<IApplicationUI> {
protected:
    StabTabState(std::shared_ptr<IStabDock> stabDock, std::shared_ptr<ILogger> logger,
                 std::shared_ptr<IApplicationUI> applicationUI, std::shared_ptr<IWindowService> windowService,
                 std::shared_ptr<IRootsRectProvider> rootsRectProvider);

    void RequestTab(EDockCategory category);

    std::shared_ptr<IStabDock> _stabDock;
    std::shared_ptr<ILogger> _logger;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IWindowService> _windowService;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
};

// The chat kept in memory.
class StabChatWindowState final : public StabTabState {
public:
    using Inject =
        Platform::Dependencies<IStabDock, ILogger, IApplicationUI, IWindowService, IRootsRectProvider>;
    StabChatWindowState(std::shared_ptr<IStabDock> stabDock, std::shared_ptr<ILogger> logger,
                        std::shared_ptr<IApplicationUI> applicationUI,
                        std::shared_ptr<IWindowService> windowService,
                        std::shared_ptr<IRootsRectProvider> rootsRectProvider)
        : StabTabState(std::move(stabDock), std::move(logger), std::move(applicationUI),
                       std::move(windowService), std::move(rootsRectProvider)) {}

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    // "Failed to close stab chat window".
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;
};

// The music player.
class MusicWindowState final : public StabTabState {
public:
    using Inject =
        Platform::Dependencies<IWindowService, IApplicationUI, IStabDock, IRootsRectProvider, ILogger>;

    MusicWindowState(std::shared_ptr<IWindowService> windowService,
                     std::shared_ptr<IApplicationUI> applicationUI, std::shared_ptr<IStabDock> stabDock,
                     std::shared_ptr<IRootsRectProvider> rootsRectProvider, std::shared_ptr<ILogger> logger)
        : StabTabState(std::move(stabDock), std::move(logger), std::move(applicationUI),
                       std::move(windowService), std::move(rootsRectProvider)) {}

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    // "Failed to close music window".
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;
};

// The task list; reopens the dock after the task creator.
class StabTasksWindowState final : public StabTabState {
public:
    using Inject =
        Platform::Dependencies<IStabDock, ILogger, IApplicationUI, IWindowService, IRootsRectProvider>;
    StabTasksWindowState(std::shared_ptr<IStabDock> stabDock, std::shared_ptr<ILogger> logger,
                         std::shared_ptr<IApplicationUI> applicationUI,
                         std::shared_ptr<IWindowService> windowService,
                         std::shared_ptr<IRootsRectProvider> rootsRectProvider)
        : StabTabState(std::move(stabDock), std::move(logger), std::move(applicationUI),
                       std::move(windowService), std::move(rootsRectProvider)) {}

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    // "Failed to close task window".
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;
};

// The task creator, over the closed dock; goes back either way.
class CreateTaskWindowState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<ILogger, IApplicationUI, IWindowService, IRootsRectProvider>;

    CreateTaskWindowState(std::shared_ptr<ILogger> logger, std::shared_ptr<IApplicationUI> applicationUI,
                          std::shared_ptr<IWindowService> windowService,
                          std::shared_ptr<IRootsRectProvider> rootsRectProvider);

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    // "Failed to close task creator window".
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<ILogger> _logger;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IWindowService> _windowService;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
};

} // namespace Companion
