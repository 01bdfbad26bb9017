#pragma once

// What an event-stream connection carries to prove the sign-in: the header
// "Authorization: Bearer <access token>", or nothing when the token is
// empty. A value; free to copy and read from any thread.

#include "Platform/Net/EventSource.h"

#include <string>

namespace Companion {

class BearerAuthenticator {
public:
    explicit BearerAuthenticator(std::string accessToken) : _accessToken(std::move(accessToken)) {}

    // Adds the header to the next connections of `source` (main thread, as
    // the source is); nothing for an empty token.
    void AttachTo(Platform::EventSource& source) const {
        if (!_accessToken.empty()) {
            source.SetHeader("Authorization", "Bearer " + _accessToken);
        }
    }

    const std::string& AccessToken() const { return _accessToken; }

private:
    std::string _accessToken;
};

} // namespace Companion
