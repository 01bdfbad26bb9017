#pragma once

// The typed facade of the platform's API: one operation per endpoint, each
// building its request in a builder borrowed from the pool, sending it
// through IServer (base address, "Authorization", one re-sign-in after a
// 401) and converting the reply. A reply outside 2xx fails the call with
// HttpResponseException carrying the status. Main thread only; calls may
// overlap. Every token cancels the whole call. Must be owned by a
// std::shared_ptr (the container does): the event streams it makes hold it.
// Logs nothing itself.

#include "Common/Preferences/IPreferences.h"
#include "Db/ApiClientConfiguration/IApiClientConfiguration.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IObjectPool.h"
#include "Platform/Net/HttpTransport.h"
#include "Server/BonusSchema.h"
#include "Server/ChatMessagePaginationSchema.h"
#include "Server/ChatMessageResponseSchema.h"
#include "Server/FeedSchema.h"
#include "Server/HttpRequestBuilder.h"
#include "Server/IAuthenticatorProvider.h"
#include "Server/ISSEFacade.h"
#include "Server/ISerializer.h"
#include "Server/IServer.h"
#include "Server/ManagerSchema.h"
#include "Server/NewsContentSchema.h"
#include "Server/PartnersSchema.h"
#include "Server/SignInSchema.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Companion {

class Client : public IAuthenticatorProvider, public std::enable_shared_from_this<Client> {
public:
    using Inject =
        Platform::Dependencies<IServer, ILogger, Platform::IObjectPool<HttpRequestBuilder>, IPreferences,
                               ISerializer, IApiClientConfiguration, Platform::HttpTransport>;

    // Throws ArgumentNullException naming "server", "logger",
    // "httpRequestBuildersPool", "preferences" or "serializer", in that
    // order. `transport` carries the event streams (not one of the HTTP
    // client's three sends).
    Client(std::shared_ptr<IServer> server, std::shared_ptr<ILogger> logger,
           std::shared_ptr<Platform::IObjectPool<HttpRequestBuilder>> httpRequestBuildersPool,
           std::shared_ptr<IPreferences> preferences, std::shared_ptr<ISerializer> serializer,
           std::shared_ptr<IApiClientConfiguration> apiClientConfiguration,
           std::shared_ptr<Platform::HttpTransport> transport);

    // The reply of the last successful TryAuthenticate; none before one.
    const std::optional<Companion::SignInSchema>& SignInSchema() const { return _signInSchema; }
    // The stored QR text ("QrGUID"), read anew; none when missing.
    std::optional<std::string> SavedQR() const;
    // The stored push registration token ("FirebaseToken"), read anew; none
    // when no token was ever received.
    std::optional<std::string> PushToken() const;

    // Signs in explicitly; true on success (the reply is kept), false on any
    // failure or cancellation, which leaves the kept reply as it was.
    Platform::Task<bool> TryAuthenticate(std::optional<std::string> qrContent,
                                         std::optional<std::string> pushToken,
                                         Platform::CancellationToken token = {});
    // Whether the headset is activated; false for an empty reply. Failures
    // pass on.
    Platform::Task<bool> TryAuthHelmet(Platform::CancellationToken cancellationToken = {});
    // One page of history; `cursor` is the "next_cursor" of a page received
    // earlier, none for the first page.
    Platform::Task<std::optional<ChatMessagePaginationSchema>>
    GetChatHistoryAsync(std::optional<int> cursor = std::nullopt, int limit = 10,
                        Platform::CancellationToken cancellationToken = {});
    Platform::Task<std::optional<ChatMessageResponseSchema>>
    SendChatMessageAsync(std::string message, Platform::CancellationToken cancellationToken = {});
    // Marks the messages up to `messageId` read; the reply text is dropped.
    Platform::Task<> ReadMessageAsync(int messageId, Platform::CancellationToken cancellationToken = {});
    // Fails on an empty or non-JSON reply; 0 without "unread_count".
    Platform::Task<int> GetUnreadCountAsync(Platform::CancellationToken cancellationToken = {});
    Platform::Task<std::optional<ManagerSchema>>
    GetManagerInfo(Platform::CancellationToken cancellationToken = {});
    Platform::Task<std::optional<std::vector<FeedSchema>>>
    GetNewsAsync(int limit = 5, int offset = 0, Platform::CancellationToken cancellationToken = {});
    Platform::Task<std::optional<NewsContentSchema>>
    GetNewsContent(int targetContent, Platform::CancellationToken cancellationToken = {});
    Platform::Task<std::optional<std::vector<PartnersSchema>>>
    GetPartners(Platform::CancellationToken cancellationToken = {});
    Platform::Task<std::optional<std::vector<BonusSchema>>>
    GetPromocodesAsync(Platform::CancellationToken cancellationToken = {});

    // A new, unopened event stream for "sse/chat/mobile" under the base
    // address, authorised through this client at each of its starts.
    std::shared_ptr<ISSEFacade> CreateChatSse();
    // A bearer authenticator over the access token held at this moment.
    std::optional<BearerAuthenticator> GetAuthenticator() override;
    // Signs in with the stored QR text and push token; the kept reply of
    // TryAuthenticate is left as it is.
    Platform::Task<> RenewAuthenticationAsync(Platform::CancellationToken token) override;

private:
    // Sends through IServer with the QR text and push token read now, and
    // refuses a reply outside 2xx.
    Platform::Task<HttpResponse> Send(HttpRequest request, Platform::CancellationToken cancellationToken);
    template <class T>
    Platform::Task<T> Fetch(HttpRequest request, Platform::CancellationToken cancellationToken);
    HttpRequest MakeRequest(HttpMethod method, std::string path,
                            std::vector<std::pair<std::string, std::string>> parameters = {},
                            bool jsonContentType = false, std::string body = {});

    std::shared_ptr<IServer> _server;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<Platform::IObjectPool<HttpRequestBuilder>> _httpRequestBuildersPool;
    std::shared_ptr<IPreferences> _preferences;
    std::shared_ptr<ISerializer> _serializer;
    std::shared_ptr<IApiClientConfiguration> _apiClientConfiguration;
    std::shared_ptr<Platform::HttpTransport> _transport;
    std::optional<Companion::SignInSchema> _signInSchema;
};

} // namespace Companion
