/*
 * Plays back scripted answers to permission requests and parks the requests that have none. A
 * request takes the next script entry, records a grant, then raises the matching callback; a
 * parked one waits in a first-in, first-out queue until Answer takes it. Authorization requests
 * follow a separate path, where a task waits for CompleteAuthorization or for the token's
 * cancellation.
 */
#include "Platform/Device/PermissionsScripted.h"

#include "Platform/Core/Exceptions.h"

namespace Platform {

void PermissionsScripted::SetHeld(const std::string& permission, bool held) {
    if (held) {
        _heldPermissions.insert(permission);
    } else {
        _heldPermissions.erase(permission);
    }
}

void PermissionsScripted::SetAuthorization(UserAuthorization authorization, bool held) {
    if (held) {
        _authorizations.insert(authorization);
    } else {
        _authorizations.erase(authorization);
    }
}

void PermissionsScripted::ScriptAnswers(std::vector<PermissionsScriptedAnswer> answers) {
    // Replaces whatever is left of an earlier script; requests already parked stay parked.
    _script.assign(answers.begin(), answers.end());
}

void PermissionsScripted::Deliver(const Pending& request, PermissionsScriptedAnswer answer) {
    if (!request.callbacks) {
        return;
    }
    switch (answer) {
    case PermissionsScriptedAnswer::Grant:
        request.callbacks->PermissionGranted().Invoke(request.permission);
        break;
    case PermissionsScriptedAnswer::Deny:
        request.callbacks->PermissionDenied().Invoke(request.permission);
        break;
    case PermissionsScriptedAnswer::Dismiss:
        request.callbacks->PermissionDismissed().Invoke(request.permission);
        break;
    case PermissionsScriptedAnswer::Hold:
        break;
    }
}

void PermissionsScripted::Answer(PermissionsScriptedAnswer answer) {
    if (_held.empty()) {
        throw InvalidOperationException("No permission request is waiting for an answer.");
    }
    // Taken off the queue before delivery, so a callback that makes a new request or calls Answer
    // finds this one gone.
    Pending request = std::move(_held.front());
    _held.pop_front();
    // Recorded before the callback runs, so a handler that calls HasUserAuthorizedPermission
    // already sees the grant.
    if (answer == PermissionsScriptedAnswer::Grant) {
        _heldPermissions.insert(request.permission);
    }
    Deliver(request, answer);
}

bool PermissionsScripted::HasUserAuthorizedPermission(std::string_view permission) const {
    return _heldPermissions.find(permission) != _heldPermissions.end();
}

void PermissionsScripted::RequestUserPermission(const std::string& permission,
                                                std::shared_ptr<PermissionCallbacks> callbacks) {
    // The exchange clears the failure, so it hits one request only; that request is neither
    // recorded nor uses up a script entry.
    if (std::exception_ptr failure = std::exchange(_failure, nullptr)) {
        std::rethrow_exception(failure);
    }
    _requests.push_back(permission);
    PermissionsScriptedAnswer answer = PermissionsScriptedAnswer::Hold;
    if (!_script.empty()) {
        answer = _script.front();
        _script.pop_front();
    }
    if (answer == PermissionsScriptedAnswer::Hold) {
        _held.push_back(Pending{permission, std::move(callbacks)});
        return;
    }
    if (answer == PermissionsScriptedAnswer::Grant) {
        _heldPermissions.insert(permission);
    }
    Deliver(Pending{permission, std::move(callbacks)}, answer);
}

bool PermissionsScripted::HasUserAuthorization(UserAuthorization authorization) const {
    return _authorizations.count(authorization) > 0;
}

Task<> PermissionsScripted::RequestUserAuthorization(UserAuthorization authorization,
                                                     CancellationToken token) {
    _authorizationRequests.push_back(authorization);
    _authorization = TaskCompletionSource<>();
    TaskCompletionSource<> source = _authorization;
    // Kept as a local so that the registration lives in the coroutine frame for the whole wait.
    CancellationTokenRegistration registration =
        token.Register([source]() mutable { source.TrySetCanceled(); });
    Task<> answered = source.Task();
    co_await answered;
}

void PermissionsScripted::CompleteAuthorization() {
    // Ends the wait without granting anything; a test calls SetAuthorization to decide what
    // HasUserAuthorization reports.
    _authorization.TrySetResult();
}

} // namespace Platform
