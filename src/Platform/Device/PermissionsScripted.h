#pragma once

// Permissions whose answers a test scripts: which permissions and
// authorizations are held, and how the next requests are answered (at
// once or later by Answer). Records every request. Main thread only.

#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Device/Permissions.h"

#include <deque>
#include <set>
#include <vector>

namespace Platform {

enum class PermissionsScriptedAnswer { Grant, Deny, Dismiss, Hold };

class PermissionsScripted : public IPermissions {
public:
    void SetHeld(const std::string& permission, bool held);
    void SetAuthorization(UserAuthorization authorization, bool held);
    // How the next requests are answered, in order; without a script they
    // are held until Answer.
    void ScriptAnswers(std::vector<PermissionsScriptedAnswer> answers);
    // Answers the oldest held request.
    void Answer(PermissionsScriptedAnswer answer);
    // Makes the next call of RequestUserPermission throw `failure`.
    void FailNextRequest(std::exception_ptr failure) { _failure = std::move(failure); }
    // Ends the pending authorization request.
    void CompleteAuthorization();

    const std::vector<std::string>& Requests() const { return _requests; }
    const std::vector<UserAuthorization>& AuthorizationRequests() const { return _authorizationRequests; }
    std::size_t HeldRequests() const { return _held.size(); }

    bool HasUserAuthorizedPermission(std::string_view permission) const override;
    void RequestUserPermission(const std::string& permission,
                               std::shared_ptr<PermissionCallbacks> callbacks) override;
    bool HasUserAuthorization(UserAuthorization authorization) const override;
    Task<> RequestUserAuthorization(UserAuthorization authorization, CancellationToken token) override;

private:
    struct Pending {
        std::string permission;
        std::shared_ptr<PermissionCallbacks> callbacks;
    };
    static void Deliver(const Pending& request, PermissionsScriptedAnswer answer);

    std::set<std::string, std::less<>> _heldPermissions;
    std::set<UserAuthorization> _authorizations;
    std::deque<PermissionsScriptedAnswer> _script;
    std::deque<Pending> _held;
    std::vector<std::string> _requests;
    std::vector<UserAuthorization> _authorizationRequests;
    std::exception_ptr _failure;
    TaskCompletionSource<> _authorization;
};

} // namespace Platform
