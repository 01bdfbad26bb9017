#pragma once

#include "Logger/ILogger.h"
#include "PermissionService/IPermissionService.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Device/Permissions.h"

#include <memory>

namespace Companion {

// Over the platform's permissions backend. Keeps nothing between calls:
// each request has its own callbacks, detached when the request ends.
class PermissionService : public IPermissionService {
public:
    using Inject = Platform::Dependencies<ILogger, Platform::IPermissions>;

    PermissionService(std::shared_ptr<ILogger> logger, std::shared_ptr<Platform::IPermissions> permissions);

    Platform::Task<EPermissionStates>
    RequestPermissionAndroidAsync(std::string permission, Platform::CancellationToken token) override;
    Platform::Task<EPermissionStates> RequestPermissionIOSAsync(std::string permission,
                                                                Platform::CancellationToken token) override;
    Platform::Task<> RequestNotificationPermission() override;
    bool HasPermission(std::string_view permission) const override;

    // The player's backend: the camera counts as held while a camera
    // source is there to be opened.
    static std::shared_ptr<Platform::IPermissions> CreatePlatformPermissions();

private:
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<Platform::IPermissions> _permissions;
};

} // namespace Companion
