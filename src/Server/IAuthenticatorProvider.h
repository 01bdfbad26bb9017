#pragma once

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
};

} // namespace Companion
