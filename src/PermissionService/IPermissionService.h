#pragma once

// Runtime permissions for the onboarding: the camera for the QR scan and
// notifications for push messages. Main thread only; answers are produced
// on the main thread whatever thread the platform answers on.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Utils/EPermissionStates.h"

#include <string>
#include <string_view>

namespace Companion {

class IPermissionService {
public:
    virtual ~IPermissionService() = default;

    // Asks the user for `permission`: Granted, DontAskAgain when refused,
    // None when the dialog closed without an answer (never Denied). A
    // cancelled token ends the task cancelled; platform failures pass on.
    virtual Platform::Task<EPermissionStates>
    RequestPermissionAndroidAsync(std::string permission, Platform::CancellationToken token) = 0;
    // The camera authorization for "android.permission.CAMERA", the
    // microphone's for any other text: Granted when held after the request,
    // DontAskAgain otherwise.
    virtual Platform::Task<EPermissionStates>
    RequestPermissionIOSAsync(std::string permission, Platform::CancellationToken token) = 0;
    // Asks for "android.permission.POST_NOTIFICATIONS" when it is not held,
    // without waiting for the answer; a platform failure fails the task.
    virtual Platform::Task<> RequestNotificationPermission() = 0;
    virtual bool HasPermission(std::string_view permission) const = 0;
};

} // namespace Companion
