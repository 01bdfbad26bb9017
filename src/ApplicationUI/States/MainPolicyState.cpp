/*
 * Runs the policy page as a state: entry opens the window, suspends until it is closed and then
 * asks for the greetings. Exit only starts the window's closing and reports itself complete, so
 * leaving never waits for the window. The application UI is held weakly and locked just before
 * use; when it is already gone, the state ends without asking for a transition.
 */
#include "ApplicationUI/States/MainPolicyState.h"

#include "ApplicationUI/States/GreetingsWindowState.h"
#include "Common/Extensions/TaskExtension.h"
#include "MainPolicyWindow/IMainPolicy.h"
#include "Platform/Reactive/FirstAsync.h"

#include <utility>

namespace Companion {

MainPolicyState::MainPolicyState(std::shared_ptr<IWindowService> windowService,
                                 std::shared_ptr<IApplicationUI> applicationUI,
                                 std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                 std::shared_ptr<ILogger> logger)
    : _windowService(std::move(windowService)), _applicationUI(applicationUI),
      _rootsRectProvider(std::move(rootsRectProvider)), _logger(std::move(logger)) {}

Platform::Task<> MainPolicyState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    Platform::Task<std::shared_ptr<IMainPolicy>> opening =
        _windowService->OpenAsync<IMainPolicy>(_rootsRectProvider->TopWindowRoot(), false, cancellationToken);
    const std::shared_ptr<IMainPolicy> policy = co_await opening;
    // The result is optional because the button's stream can also end without a press. Both
    // outcomes lead back to the greetings, so the value is dropped.
    Platform::Task<std::optional<Platform::Unit>> closed =
        Platform::FirstOrEndAsync(policy->CloseButtonPressed(), cancellationToken);
    co_await closed;
    if (const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock()) {
        applicationUI->RequestTransition<GreetingsWindowState>();
    }
}

Platform::Task<> MainPolicyState::ExitAsync(Platform::CancellationToken cancellationToken) {
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<IMainPolicy>(cancellationToken), _logger,
        "Failed to close main policy window", this);
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion
