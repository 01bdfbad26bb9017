/*
 * Shows a video in a welcome window and moves on to the step tutorial once its continue button is
 * pressed. ExecuteAsync hands the media player to the window's model, opens the window and waits
 * for a new press; ExitAsync starts the closing and stops the video. The player and the model are
 * injected, so they are held between visits too.
 */
#include "ApplicationUI/States/Tutorial/WelcomeTutorialState.h"

#include "ApplicationUI/States/NewValueAsync.h"
#include "ApplicationUI/States/Tutorial/StepsTutorialState.h"
#include "Common/Extensions/TaskExtension.h"

namespace Companion {

WelcomeTutorialState::WelcomeTutorialState(std::shared_ptr<IApplicationUI> applicationTutorial,
                                           std::shared_ptr<IWindowService> windowService,
                                           std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                           std::shared_ptr<IVideoPlayer> videoPlayer,
                                           std::shared_ptr<IWelcomeTutorial> welcomeTutorial,
                                           std::shared_ptr<ILogger> logger)
    : _applicationTutorial(std::move(applicationTutorial)), _windowService(std::move(windowService)),
      _rootsRectProvider(std::move(rootsRectProvider)), _videoPlayer(std::move(videoPlayer)),
      _welcomeTutorial(std::move(welcomeTutorial)), _logger(std::move(logger)) {}

Platform::Task<> WelcomeTutorialState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    // Before the opening, so the view finds the player when it shows.
    _welcomeTutorial->AssignVideo(Platform::Ref<Platform::MediaPlayer>(&_videoPlayer->MediaPlayer()));
    Platform::Task<std::shared_ptr<IWelcomeTutorial>> opening = _windowService->OpenAsync<IWelcomeTutorial>(
        _rootsRectProvider->TopWindowRoot(), false, cancellationToken);
    // The press is awaited on the model that the opening returns, so the wait begins only after
    // the window has opened.
    const std::shared_ptr<IWelcomeTutorial> welcomeTutorial = co_await opening;
    // The stream replays the last press: a second visit in one run must
    // wait for a press of its own.
    Platform::Task<Platform::Unit> pressed =
        NewValueAsync(welcomeTutorial->ContinueButtonPressed(), cancellationToken);
    co_await pressed;
    // Not reached when the opening or the wait throws, so a cancelled visit requests no
    // transition.
    _applicationTutorial->RequestTransition<StepsTutorialState>();
}

Platform::Task<> WelcomeTutorialState::ExitAsync(Platform::CancellationToken cancellationToken) {
    // Not awaited: the video is stopped below without waiting for the window to finish closing.
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<IWelcomeTutorial>(cancellationToken), _logger,
        "Failed to close welcome tutorial window", this);
    // Stops playback on exit however the execution ended, whether by a press, a failure or
    // cancellation.
    _videoPlayer->Stop();
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion
