#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "Db/MediaPathConfig/IMediaPathConfig.h"
#include "FeatureWindow/IFeatureWindow.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"
#include "VideoPlayer/IVideoPlayer.h"

#include <memory>
#include <optional>

namespace Companion {

struct FeatureStatePayload {
    EFeatureType Type = EFeatureType::None;
};

// One feature's page over the home window, with its promotion video.
class FeatureState final : public Veltrane::State<IApplicationUI, FeatureStatePayload> {
public:
    using Payload = FeatureStatePayload;
    using Inject = Platform::Dependencies<IWindowService, IRootsRectProvider, IApplicationUI, IFeatureWindow,
                                          IVideoPlayer, IMediaPathConfig, ILogger>;

    // The media path key of the promotion video.
    static constexpr const char* PromotionVideoKey = "Goldreach";

    FeatureState(std::shared_ptr<IWindowService> windowService,
                 std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                 std::shared_ptr<IApplicationUI> applicationUI, std::shared_ptr<IFeatureWindow> featureWindow,
                 std::shared_ptr<IVideoPlayer> videoPlayer, std::shared_ptr<IMediaPathConfig> mediaPathConfig,
                 std::shared_ptr<ILogger> logger);

    // Prepares and plays the promotion video for Promotion; nothing for the
    // other types. A missing key or a failed preparation fails the task.
    Platform::Task<> TryPlayVideo(EFeatureType featureType, Platform::CancellationToken token);

protected:
    Platform::Task<> ExecuteAsync(Payload payload, Platform::CancellationToken cancellationToken) override;
    // Starts closing the page ("Exception while closing feature window") and
    // stops the video, also one still being prepared.
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IWindowService> _windowService;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IFeatureWindow> _featureWindow;
    std::shared_ptr<IVideoPlayer> _videoPlayer;
    std::shared_ptr<IMediaPathConfig> _mediaPathConfig;
    std::shared_ptr<ILogger> _logger;
    std::optional<Platform::CancellationTokenSource> _videoSource;
};

} // namespace Companion
