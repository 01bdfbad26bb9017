#pragma once

// The platform's runtime permissions, named by the mobile platform's
// permission texts ("android.permission.CAMERA"), and its user
// authorizations for the camera and the microphone. One backend serves the
// process: the system's (PermissionsLinux) or a scripted one in tests.
// Main thread only, except where a backend says otherwise.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace Platform {

struct Permission {
    Permission() = delete;
    static constexpr const char* Camera = "android.permission.CAMERA";
    static constexpr const char* PostNotifications = "android.permission.POST_NOTIFICATIONS";
};

enum class UserAuthorization { WebCam, Microphone };

// The answer to one request, each event carrying the permission's name:
// granted, denied (the user refused and is not asked again), or dismissed
// (the dialog closed without an answer). A backend may raise them on any
// thread.
class PermissionCallbacks {
public:
    Event<std::string>& PermissionGranted() { return _granted; }
    Event<std::string>& PermissionDenied() { return _denied; }
    Event<std::string>& PermissionDismissed() { return _dismissed; }

private:
    Event<std::string> _granted;
    Event<std::string> _denied;
    Event<std::string> _dismissed;
};

class IPermissions {
public:
    virtual ~IPermissions() = default;

    virtual bool HasUserAuthorizedPermission(std::string_view permission) const = 0;
    // Asks for `permission`; the answer arrives through `callbacks`, which
    // may be null when the caller does not wait for it.
    virtual void RequestUserPermission(const std::string& permission,
                                       std::shared_ptr<PermissionCallbacks> callbacks) = 0;

    virtual bool HasUserAuthorization(UserAuthorization authorization) const = 0;
    // Completes when the user has answered (HasUserAuthorization tells how);
    // a cancelled token ends the wait cancelled.
    virtual Task<> RequestUserAuthorization(UserAuthorization authorization, CancellationToken token) = 0;
};

} // namespace Platform
