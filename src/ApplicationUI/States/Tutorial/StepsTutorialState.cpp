/*
 * Runs one tutorial window from opening to closing. ExecuteAsync opens it, waits for the end
 * signal of the model it receives and then asks for the headset activation state; ExitAsync starts
 * the closing.
 */
#include "ApplicationUI/States/Tutorial/StepsTutorialState.h"

#include "ApplicationUI/States/Tutorial/VRRegistrationWaitingState.h"
#include "Common/Extensions/TaskExtension.h"
#include "Platform/Reactive/FirstAsync.h"
#include "TutorialWindows/TutorialWindow/ITutorialWindowModel.h"

namespace Companion {

StepsTutorialState::StepsTutorialState(std::shared_ptr<IApplicationUI> applicationTutorial,
                                       std::shared_ptr<IWindowService> windowService,
                                       std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                       std::shared_ptr<ILogger> logger)
    : _applicationTutorial(std::move(applicationTutorial)), _windowService(std::move(windowService)),
      _rootsRectProvider(std::move(rootsRectProvider)), _logger(std::move(logger)) {}

Platform::Task<> StepsTutorialState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    Platform::Task<std::shared_ptr<ITutorialWindowModel>> opening =
        _windowService->OpenAsync<ITutorialWindowModel>(_rootsRectProvider->TopWindowRoot(), false,
                                                        cancellationToken);
    const std::shared_ptr<ITutorialWindowModel> tutorial = co_await opening;
    // Listening can start only here, because the stream belongs to the model that the opening
    // returns.
    Platform::Task<Platform::Unit> ended = Platform::FirstAsync(tutorial->TutorialEnded(), cancellationToken);
    co_await ended;
    // Reached only when both waits finish normally: an exception from either one, cancellation
    // included, leaves the coroutine before the request.
    _applicationTutorial->RequestTransition<VRRegistrationWaitingState>();
}

Platform::Task<> StepsTutorialState::ExitAsync(Platform::CancellationToken cancellationToken) {
    // The closing is started but not awaited, so leaving the state is not held up by the window.
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<ITutorialWindowModel>(cancellationToken), _logger,
        "Failed to close welcome tutorial window", this);
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion
