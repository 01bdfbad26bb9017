#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Server/HttpRequest.h"
#include "Server/HttpResponse.h"
#include "Server/SignInSchema.h"

#include <optional>
#include <string>

namespace Companion {

// The application's signed-in state and its authorised sending. Main
// thread only; tasks resume there. The QR text and push token are passed
// with every call so that a lost sign-in can be redone at any time.
class IServer {
public:
    virtual ~IServer() = default;

    // The access token of the held sign-in; empty when none is held.
    virtual std::string AccessToken() const = 0;

    // Sends `request` (its URL defaults to the API's base address) with the
    // held sign-in's "Authorization", signing in first when none is held.
    // A 401 drops the sign-in, signs in once more and repeats the request
    // once; every other answer, and a second 401, is returned as it is.
    // Sign-in and transport failures pass on; the token cancels this call.
    virtual Platform::Task<HttpResponse> SendAsync(std::optional<std::string> qrContent,
                                                   std::optional<std::string> pushToken, HttpRequest request,
                                                   Platform::CancellationToken cancellationToken = {}) = 0;

    // Signs in and holds the answer. Concurrent sign-ins share one exchange;
    // the token ends only this caller's wait. Fails with
    // ArgumentNullException for an empty QR text, HttpResponseException for
    // a reply outside 2xx and InvalidDataException for a reply without
    // access token or token type.
    virtual Platform::Task<SignInSchema>
    AuthenticationAsync(std::optional<std::string> qrContent, std::optional<std::string> pushToken,
                        Platform::CancellationToken cancellationToken = {}) = 0;
};

} // namespace Companion
