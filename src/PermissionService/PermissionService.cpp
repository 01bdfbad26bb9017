/*
 * Turns the platform's permission requests into tasks that end in one of the app's states. The
 * Android path joins three callback events and the cancellation in one completion source, where
 * the first to arrive wins. The iOS path waits for the request and then reads the authorization
 * back. The notification request leaves without an answer, and HasPermission asks the backend on
 * each call.
 */
#include "PermissionService/PermissionService.h"

#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Device/PermissionsLinux.h"
#include "Platform/Media/CameraDevices.h"

namespace Companion {

PermissionService::PermissionService(std::shared_ptr<ILogger> logger,
                                     std::shared_ptr<Platform::IPermissions> permissions)
    : _logger(std::move(logger)), _permissions(std::move(permissions)) {}

Platform::Task<EPermissionStates>
PermissionService::RequestPermissionAndroidAsync(std::string permission, Platform::CancellationToken token) {
    // A token that is already cancelled ends the task before the user is asked anything.
    token.ThrowIfCancellationRequested();
    auto callbacks = std::make_shared<Platform::PermissionCallbacks>();
    // The handlers capture copies of this source, and the copies complete the same task. Once it
    // is Granted, for example, a later dismissal changes nothing because TrySetResult ignores it.
    Platform::TaskCompletionSource<EPermissionStates> answer;
    // Attached before anything is asked, since an answer may come at once.
    Platform::EventConnection denied = callbacks->PermissionDenied().Add(
        [answer](const std::string&) mutable { answer.TrySetResult(EPermissionStates::DontAskAgain); });
    Platform::EventConnection granted = callbacks->PermissionGranted().Add(
        [answer](const std::string&) mutable { answer.TrySetResult(EPermissionStates::Granted); });
    Platform::EventConnection dismissed = callbacks->PermissionDismissed().Add(
        [answer](const std::string&) mutable { answer.TrySetResult(EPermissionStates::None); });
    // Lives in the coroutine frame with the three event connections, so cancellation and answers
    // can reach the source until the await ends.
    Platform::CancellationTokenRegistration cancellation =
        token.Register([answer]() mutable { answer.TrySetCanceled(); });
    _permissions->RequestUserPermission(permission, callbacks);
    Platform::Task<EPermissionStates> answered = answer.Task();
    EPermissionStates state = co_await answered;
    co_return state;
}

Platform::Task<EPermissionStates>
PermissionService::RequestPermissionIOSAsync(std::string permission, Platform::CancellationToken token) {
    const Platform::UserAuthorization authorization = permission == Platform::Permission::Camera
                                                          ? Platform::UserAuthorization::WebCam
                                                          : Platform::UserAuthorization::Microphone;
    Platform::Task<> request = _permissions->RequestUserAuthorization(authorization, token);
    co_await request;
    // The request task carries no result, so the outcome is read from the backend afterwards.
    co_return _permissions->HasUserAuthorization(authorization) ? EPermissionStates::Granted
                                                                : EPermissionStates::DontAskAgain;
}

Platform::Task<> PermissionService::RequestNotificationPermission() {
    if (!_permissions->HasUserAuthorizedPermission(Platform::Permission::PostNotifications)) {
        // No callbacks are passed because nobody waits for the answer; HasPermission can be asked
        // later.
        _permissions->RequestUserPermission(Platform::Permission::PostNotifications, nullptr);
    }
    // Makes this a coroutine, so an exception from the calls above fails the returned task instead
    // of reaching the caller directly.
    co_return;
}

std::shared_ptr<Platform::IPermissions> PermissionService::CreatePlatformPermissions() {
    // Passed as a function rather than a fixed answer, so each call looks for a camera source
    // again.
    return std::make_shared<Platform::PermissionsLinux>(
        [] { return Platform::CameraDevices::FindSource("") != nullptr; });
}

bool PermissionService::HasPermission(std::string_view permission) const {
    return _permissions->HasUserAuthorizedPermission(permission);
}

} // namespace Companion
