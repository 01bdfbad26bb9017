/*
 * Shows the page of one feature until its back button is pressed, then asks for MainWindowState.
 * For a promotion a video is prepared and played alongside, as a separate task whose failure is
 * logged and does not end the page. ExecuteAsync and ExitAsync share the video's cancellation
 * source: the first creates it, the second cancels and drops it, stops the player and starts
 * closing the page.
 */
#include "ApplicationUI/States/FeatureState.h"

#include "ApplicationUI/States/MainWindowState.h"
#include "Common/Extensions/TaskExtension.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/FirstAsync.h"

namespace Companion {

FeatureState::FeatureState(std::shared_ptr<IWindowService> windowService,
                           std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                           std::shared_ptr<IApplicationUI> applicationUI,
                           std::shared_ptr<IFeatureWindow> featureWindow,
                           std::shared_ptr<IVideoPlayer> videoPlayer,
                           std::shared_ptr<IMediaPathConfig> mediaPathConfig, std::shared_ptr<ILogger> logger)
    : _windowService(std::move(windowService)), _rootsRectProvider(std::move(rootsRectProvider)),
      _applicationUI(applicationUI), _featureWindow(std::move(featureWindow)),
      _videoPlayer(std::move(videoPlayer)), _mediaPathConfig(std::move(mediaPathConfig)),
      _logger(std::move(logger)) {
    Platform::ThrowIfNull(_windowService, "windowService");
    Platform::ThrowIfNull(_rootsRectProvider, "rootsRectProvider");
    // Checked on the parameter because the state keeps only a weak pointer to it.
    Platform::ThrowIfNull(applicationUI, "applicationUI");
    Platform::ThrowIfNull(_featureWindow, "featureWindow");
    Platform::ThrowIfNull(_videoPlayer, "videoPlayer");
    Platform::ThrowIfNull(_mediaPathConfig, "mediaPathConfig");
    Platform::ThrowIfNull(_logger, "logger");
}

Platform::Task<> FeatureState::TryPlayVideo(EFeatureType featureType, Platform::CancellationToken token) {
    if (featureType != EFeatureType::Promotion) {
        co_return;
    }
    // This is a coroutine, so an exception from the lookup ends up in the returned task and not at
    // the call in ExecuteAsync.
    const MediaPath path = _mediaPathConfig->MediaPaths().at(PromotionVideoKey);
    Platform::Task<> preparing = _videoPlayer->PrepareVideo(path, token);
    // Playback starts only after preparation has finished; if this await throws, the play call is
    // not reached.
    co_await preparing;
    _videoPlayer->PlayCurrentVideo();
}

Platform::Task<> FeatureState::ExecuteAsync(Payload payload, Platform::CancellationToken cancellationToken) {
    // Kept in a member because ExitAsync has to reach it. The link also lets the state's own token
    // cancel the video.
    _videoSource.emplace(Platform::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken}));
    // Not awaited, so the page opens without waiting for the video to be prepared.
    TaskExtension::ForgetIgnoreOperationCancelledException(TryPlayVideo(payload.Type, _videoSource->Token()),
                                                           _logger, "Exception while trying to play video",
                                                           this);
    _featureWindow->Initialize(payload.Type);
    // The wait begins before the window opens. A press during the opening is kept in this task and
    // read once the opening is done.
    Platform::Task<Platform::Unit> back =
        Platform::FirstAsync(_featureWindow->BackButtonPressed(), cancellationToken);
    Platform::Task<std::shared_ptr<IFeatureWindow>> opening = _windowService->OpenAsync<IFeatureWindow>(
        _rootsRectProvider->OverlayRoot(), false, cancellationToken);
    co_await opening;
    // A cancelled or failed wait throws here, so the transition below is requested only after the
    // wait has completed normally.
    co_await back;
    if (const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock()) {
        applicationUI->RequestTransition<MainWindowState>();
    }
}

Platform::Task<> FeatureState::ExitAsync(Platform::CancellationToken cancellationToken) {
    // Empty when ExecuteAsync has not created the source, or when an earlier exit has already
    // dropped it.
    if (_videoSource) {
        _videoSource->Cancel();
        _videoSource->Dispose();
        _videoSource.reset();
    }
    // Comes after the cancel, so that a preparation which heeds its token does not go on to start
    // playing once the player has been stopped. It runs for every feature type, including those
    // without a video.
    _videoPlayer->Stop();
    if (_windowService->IsOpen<IFeatureWindow>()) {
        TaskExtension::ForgetIgnoreOperationCancelledException(
            _windowService->CloseAsync<IFeatureWindow>(cancellationToken), _logger,
            "Exception while closing feature window", this);
    }
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion
