#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "Db/MediaPathConfig/IMediaPathConfig.h"
#include "Logger/ILogger.h"
#include "PermissionService/IPermissionService.h"
#include "Platform/Container/Dependencies.h"
#include "Services/SettingsOpener/ISettingsOpener.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"
#include "VideoPlayer/IVideoPlayer.h"

#include <memory>

namespace Companion {

// Asks for the camera before the scan: the permission window's allow
// button runs the system request and shows its outcome; granted goes on to
// the scan, the settings and home buttons back to the greetings. A
// dismissed request (None) offers the allow button again. The window's
// promotion video plays meanwhile. Main thread only.
class RequestCameraPermissionState final : public Veltrane::State<IApplicationUI> {
public:
    static constexpr const char* VideoKey = "Goldreach";

    using Inject = Platform::Dependencies<IPermissionService, ISettingsOpener, IWindowService, IApplicationUI,
                                          IRootsRectProvider, IVideoPlayer, IMediaPathConfig, ILogger>;

    RequestCameraPermissionState(std::shared_ptr<IPermissionService> permissionService,
                                 std::shared_ptr<ISettingsOpener> settingsOpener,
                                 std::shared_ptr<IWindowService> windowService,
                                 std::shared_ptr<IApplicationUI> applicationUI,
                                 std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                 std::shared_ptr<IVideoPlayer> videoPlayer,
                                 std::shared_ptr<IMediaPathConfig> mediaPathConfig,
                                 std::shared_ptr<ILogger> logger);

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    // Starts closing the window ("Failed to close ICameraPermissionWindow").
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    Platform::Task<> PrepareVideo(Platform::CancellationToken cancellationToken);
    // The system settings page; one that cannot be opened (the opener logs
    // it) still lets the user go back to the greetings.
    void OpenSettings();

    std::shared_ptr<IPermissionService> _permissionService;
    std::shared_ptr<ISettingsOpener> _settingsOpener;
    std::shared_ptr<IWindowService> _windowService;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::shared_ptr<IVideoPlayer> _videoPlayer;
    std::shared_ptr<IMediaPathConfig> _mediaPathConfig;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion
