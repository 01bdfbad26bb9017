#pragma once

// The signed-in sender of the API: exchanges the QR text and push token for
// an access token at "/mobile/sign-in", holds the answer in memory only,
// adds "Authorization" (token type, one blank, access token) to every
// request it sends and, on a 401, signs in once more and repeats the
// request once. Concurrent callers that need a sign-in share one exchange,
// which runs under the service's own lifetime: a caller's token ends only
// that caller's wait. Main thread only. Logs nothing itself.

#include "Db/ApiClientConfiguration/IApiClientConfiguration.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IObjectPool.h"
#include "Platform/Reactive/Disposable.h"
#include "Server/HttpRequestBuilder.h"
#include "Server/IHttpClient.h"
#include "Server/ISerializer.h"
#include "Server/IServer.h"

#include <memory>

namespace Companion {

class Server : public IServer, public Platform::IDisposable {
public:
    static constexpr const char* AuthPath = "/mobile/sign-in";

    using Inject = Platform::Dependencies<Platform::IObjectPool<HttpRequestBuilder>, ISerializer, IHttpClient,
                                          IApiClientConfiguration>;

    // Throws ArgumentNullException naming "httpRequestBuildersPool",
    // "serializer", "httpClient" or "apiClientConfiguration", in that order.
    Server(std::shared_ptr<Platform::IObjectPool<HttpRequestBuilder>> httpRequestBuildersPool,
           std::shared_ptr<ISerializer> serializer, std::shared_ptr<IHttpClient> httpClient,
           std::shared_ptr<IApiClientConfiguration> apiClientConfiguration);
    // Cancels a sign-in still running.
    ~Server() override;

    std::string AccessToken() const override;
    Platform::Task<HttpResponse> SendAsync(std::optional<std::string> qrContent,
                                           std::optional<std::string> pushToken, HttpRequest request,
                                           Platform::CancellationToken cancellationToken = {}) override;
    Platform::Task<SignInSchema>
    AuthenticationAsync(std::optional<std::string> qrContent, std::optional<std::string> pushToken,
                        Platform::CancellationToken cancellationToken = {}) override;
    // Cancels a sign-in still running; the scope calls it.
    void Dispose() override;

private:
    struct Core;

    static Platform::Task<SignInSchema> SharedSignIn(std::shared_ptr<Core> core,
                                                     std::optional<std::string> qrContent,
                                                     std::optional<std::string> pushToken,
                                                     Platform::CancellationToken cancellationToken);
    static Platform::Task<SignInSchema> RunSharedExchange(std::shared_ptr<Core> core,
                                                          std::optional<std::string> qrContent,
                                                          std::optional<std::string> pushToken);
    static Platform::Task<SignInSchema> SignInExchange(std::shared_ptr<Core> core,
                                                       std::optional<std::string> qrContent,
                                                       std::optional<std::string> pushToken,
                                                       Platform::CancellationToken cancellationToken);
    static Platform::Task<SignInSchema> Authenticate(std::shared_ptr<Core> core,
                                                     std::optional<std::string> qrContent,
                                                     std::optional<std::string> pushToken,
                                                     Platform::CancellationToken cancellationToken);
    static Platform::Task<HttpResponse> Send(std::shared_ptr<Core> core, std::optional<std::string> qrContent,
                                             std::optional<std::string> pushToken, HttpRequest request,
                                             Platform::CancellationToken cancellationToken);

    std::shared_ptr<Core> _core;
};

} // namespace Companion
