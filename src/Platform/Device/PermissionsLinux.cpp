/*
 * Answers permission questions from a camera look-up and a fixed rule for notifications, and
 * reports a request's result through the callbacks before the request returns. The look-up runs
 * anew for each camera question, so the answer can change between calls.
 */
#include "Platform/Device/PermissionsLinux.h"

namespace Platform {

PermissionsLinux::PermissionsLinux(std::function<bool()> cameraAvailable)
    : _cameraAvailable(std::move(cameraAvailable)) {}

bool PermissionsLinux::HasUserAuthorizedPermission(std::string_view permission) const {
    if (permission == Permission::Camera) {
        // An empty function counts as no camera; calling it would throw std::bad_function_call.
        return _cameraAvailable && _cameraAvailable();
    }
    return permission == Permission::PostNotifications;
}

void PermissionsLinux::RequestUserPermission(const std::string& permission,
                                             std::shared_ptr<PermissionCallbacks> callbacks) {
    if (!callbacks) {
        return;
    }
    if (HasUserAuthorizedPermission(permission)) {
        callbacks->PermissionGranted().Invoke(permission);
    } else {
        callbacks->PermissionDenied().Invoke(permission);
    }
}

bool PermissionsLinux::HasUserAuthorization(UserAuthorization authorization) const {
    // The player records no sound, so the microphone is never authorized.
    return authorization == UserAuthorization::WebCam && _cameraAvailable && _cameraAvailable();
}

Task<> PermissionsLinux::RequestUserAuthorization(UserAuthorization, CancellationToken token) {
    // Only a token cancelled before the call matters, since the task is already finished on
    // return.
    if (token.IsCancellationRequested()) {
        return Task<>::FromCanceled();
    }
    return Task<>::CompletedTask();
}

} // namespace Platform
