#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Server/BearerAuthenticator.h"

#include <optional>

namespace Companion {

// Gives an event-stream connection the authenticator of the current
// sign-in. Main thread.
class IAuthenticatorProvider {
public:
    virtual ~IAuthenticatorProvider() = default;

    // A new authenticator over the access token held at this moment; none
    // when the connection should carry no authorisation.
    virtual std::optional<BearerAuthenticator> GetAuthenticator() = 0;
    // Signs in again, for a connection the server refused with 401, so the
    // next GetAuthenticator carries a fresh token. Failures pass on.
    virtual Platform::Task<> RenewAuthenticationAsync(Platform::CancellationToken token) = 0;
};

} // namespace Companion
