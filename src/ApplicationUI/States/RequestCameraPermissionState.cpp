/*
 * Walks the user through the camera permission in two stages on one window. The first stage
 * repeats until the system request gives an answer or the user goes home; the second waits for the
 * button that follows from that answer. Presses arrive as an index into the list of streams given
 * to FirstPressAsync, so the order of each list and the comparisons after it must change together.
 * The video is prepared beside all this and does not hold it up.
 */
#include "ApplicationUI/States/RequestCameraPermissionState.h"

#include "ApplicationUI/States/FirstPress.h"
#include "ApplicationUI/States/GreetingsWindowState.h"
#include "ApplicationUI/States/ScanWindowState.h"
#include "CameraPermissionWindow/ICameraPermissionWindow.h"
#include "Common/Extensions/TaskExtension.h"

#include <exception>
#include <utility>

namespace Companion {

RequestCameraPermissionState::RequestCameraPermissionState(
    std::shared_ptr<IPermissionService> permissionService, std::shared_ptr<ISettingsOpener> settingsOpener,
    std::shared_ptr<IWindowService> windowService, std::shared_ptr<IApplicationUI> applicationUI,
    std::shared_ptr<IRootsRectProvider> rootsRectProvider, std::shared_ptr<IVideoPlayer> videoPlayer,
    std::shared_ptr<IMediaPathConfig> mediaPathConfig, std::shared_ptr<ILogger> logger)
    : _permissionService(std::move(permissionService)), _settingsOpener(std::move(settingsOpener)),
      _windowService(std::move(windowService)), _applicationUI(applicationUI),
      _rootsRectProvider(std::move(rootsRectProvider)), _videoPlayer(std::move(videoPlayer)),
      _mediaPathConfig(std::move(mediaPathConfig)), _logger(std::move(logger)) {}

Platform::Task<> RequestCameraPermissionState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    Platform::Task<std::shared_ptr<ICameraPermissionWindow>> opening =
        _windowService->OpenAsync<ICameraPermissionWindow>(_rootsRectProvider->TopWindowRoot(), false,
                                                           cancellationToken);
    const std::shared_ptr<ICameraPermissionWindow> window = co_await opening;
    // Not awaited, so the buttons work while the video is still being prepared, and a failure
    // there does not end the state.
    TaskExtension::ForgetIgnoreOperationCancelledException(PrepareVideo(cancellationToken), _logger,
                                                           "Exception while preparing video", this);

    bool requested = false;
    while (!requested) {
        // Index 0 is the allow button, 1 is home. The streams are listened to afresh on each round
        // of the loop.
        Platform::Task<int> pressed = FirstPressAsync(
            {window->RequestButtonPressed(), window->GoToHomeScreenPressed()}, cancellationToken);
        const int button = co_await pressed;
        if (button == 1) {
            if (const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock()) {
                applicationUI->RequestTransition<GreetingsWindowState>();
            }
            co_return;
        }
        Platform::Task<EPermissionStates> request = _permissionService->RequestPermissionAndroidAsync(
            GreetingsWindowState::CameraPermission, cancellationToken);
        const EPermissionStates state = co_await request;
        // The window is told of the answer before the loop decides, because the buttons awaited in
        // the second stage belong to the outcome it shows.
        window->ChangeState(state);
        // A dismissed system dialog answers nothing: the allow button stays.
        requested = state != EPermissionStates::None;
    }

    // Reached after any answer other than None, whether granted or refused. Index 0 goes on to the
    // scan, 1 opens the settings, 2 goes home.
    Platform::Task<int> next = FirstPressAsync(
        {window->GoNextScreenObservable(), window->OpenSettingsPressed(), window->GoToHomeScreenPressed()},
        cancellationToken);
    const int choice = co_await next;
    const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock();
    if (applicationUI == nullptr) {
        co_return;
    }
    if (choice == 0) {
        applicationUI->RequestTransition<ScanWindowState>();
        co_return;
    }
    // The settings choice runs on into the greetings request below: 1 opens the settings and then
    // leaves, 2 only leaves.
    if (choice == 1) {
        OpenSettings();
    }
    applicationUI->RequestTransition<GreetingsWindowState>();
}

// Catches everything, since an exception here would skip the transition that ExecuteAsync requests
// right after this call.
void RequestCameraPermissionState::OpenSettings() {
    try {
        _settingsOpener->OpenSettings();
    } catch (...) {
        // The opener has logged it; the user still goes back to the greetings.
    }
}

// Playback starts only once preparation has finished. A failed lookup or preparation leaves
// through the task, whose caller passes the logger and a message for it. The path is a local copy,
// so it stays valid while the coroutine is suspended.
Platform::Task<> RequestCameraPermissionState::PrepareVideo(Platform::CancellationToken cancellationToken) {
    const MediaPath path = _mediaPathConfig->MediaPaths().at(VideoKey);
    Platform::Task<> preparing = _videoPlayer->PrepareVideo(path, cancellationToken);
    co_await preparing;
    _videoPlayer->PlayCurrentVideo();
}

// Starts the closing and returns a completed task, so exit does not wait for the window.
Platform::Task<> RequestCameraPermissionState::ExitAsync(Platform::CancellationToken cancellationToken) {
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<ICameraPermissionWindow>(cancellationToken), _logger,
        "Failed to close ICameraPermissionWindow", this);
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion
