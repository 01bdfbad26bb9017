#pragma once

// The permissions of the Linux player, which shows no permission dialog:
// the camera counts as granted when a camera source can be opened and as
// denied for good ("don't ask again") when none can; notifications are
// granted; any other permission is denied. Answers arrive at once, inside
// the request. Main thread only.

#include "Platform/Device/Permissions.h"

#include <functional>

namespace Platform {

class PermissionsLinux : public IPermissions {
public:
    // `cameraAvailable` tells whether a camera source can be opened now
    // (the player passes a look-up of its camera sources).
    explicit PermissionsLinux(std::function<bool()> cameraAvailable);

    bool HasUserAuthorizedPermission(std::string_view permission) const override;
    void RequestUserPermission(const std::string& permission,
                               std::shared_ptr<PermissionCallbacks> callbacks) override;
    bool HasUserAuthorization(UserAuthorization authorization) const override;
    Task<> RequestUserAuthorization(UserAuthorization authorization, CancellationToken token) override;

private:
    std::function<bool()> _cameraAvailable;
};

} // namespace Platform
