#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "Logger/ILogger.h"
#include "PermissionService/IPermissionService.h"
#include "Platform/Container/Dependencies.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"

#include <memory>

namespace Companion {

// The first screen: opens the greetings window and waits for its policy or
// scan button; the scan goes to the camera, or first to the permission
// request when the camera is not allowed. Main thread only.
class GreetingsWindowState final : public Veltrane::State<IApplicationUI> {
public:
    static constexpr const char* CameraPermission = "android.permission.CAMERA";

    using Inject = Platform::Dependencies<IRootsRectProvider, IWindowService, IApplicationUI,
                                          IPermissionService, ILogger>;

    GreetingsWindowState(std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                         std::shared_ptr<IWindowService> windowService,
                         std::shared_ptr<IApplicationUI> applicationUI,
                         std::shared_ptr<IPermissionService> permissionService,
                         std::shared_ptr<ILogger> logger);

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    // Starts closing the window ("Cannot close greeting window" on failure).
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::shared_ptr<IWindowService> _windowService;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IPermissionService> _permissionService;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion
