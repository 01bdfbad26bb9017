/*
 * Turns each API operation into a request, a send and a typed reply. MakeRequest fills a pooled
 * builder, Send hands the request to the server with the stored credentials and throws on a
 * failing status, and Fetch adds the conversion of the reply. Operations with a JSON body
 * serialise it first, and a few read the reply text themselves. The sign-in calls bypass Send, and
 * TryAuthenticate alone replaces the kept reply. Coroutines that use members after a wait hold a
 * shared pointer to the client until they end.
 */
#include "Server/Client.h"

#include "Platform/Async/PlayerLoop.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Net/UriBuilder.h"
#include "Server/ChatMarkReadSchema.h"
#include "Server/ChatMessageRequestSchema.h"
#include "Server/DeviceInfoSchema.h"
#include "Server/HttpRequestBuilderExtensions.h"
#include "Server/HttpResponseException.h"
#include "Server/SSEFacade.h"
#include "Server/UnreadCountSchema.h"
#include "Utils/SavePath.h"

namespace Companion {

namespace {

// Keeps a missing key apart from a stored empty text: the first gives no value, the second gives
// an empty string.
std::optional<std::string> ReadStoredText(const IPreferences& preferences, const char* key) {
    if (!preferences.Has(key)) {
        return std::nullopt;
    }
    return preferences.GetString(key);
}

} // namespace

Client::Client(std::shared_ptr<IServer> server, std::shared_ptr<ILogger> logger,
               std::shared_ptr<Platform::IObjectPool<HttpRequestBuilder>> httpRequestBuildersPool,
               std::shared_ptr<IPreferences> preferences, std::shared_ptr<ISerializer> serializer,
               std::shared_ptr<IApiClientConfiguration> apiClientConfiguration,
               std::shared_ptr<Platform::HttpTransport> transport)
    : _server(std::move(server)), _logger(std::move(logger)),
      _httpRequestBuildersPool(std::move(httpRequestBuildersPool)), _preferences(std::move(preferences)),
      _serializer(std::move(serializer)), _apiClientConfiguration(std::move(apiClientConfiguration)),
      _transport(std::move(transport)) {
    // The checks look at the members because the parameters have been moved from by now and are
    // null.
    Platform::ThrowIfNull(_server, "server");
    Platform::ThrowIfNull(_logger, "logger");
    Platform::ThrowIfNull(_httpRequestBuildersPool, "httpRequestBuildersPool");
    Platform::ThrowIfNull(_preferences, "preferences");
    Platform::ThrowIfNull(_serializer, "serializer");
}

std::optional<std::string> Client::SavedQR() const {
    return ReadStoredText(*_preferences, SavePath::QRSavePath);
}

std::optional<std::string> Client::PushToken() const {
    return ReadStoredText(*_preferences, SavePath::PushTokenPath);
}

HttpRequest Client::MakeRequest(HttpMethod method, std::string path,
                                std::vector<std::pair<std::string, std::string>> parameters,
                                bool jsonContentType, std::string body) {
    // The borrowed builder is a local of this ordinary function, so the loan ends before any send
    // begins and never spans a wait.
    Platform::PooledObject<HttpRequestBuilder> builder = _httpRequestBuildersPool->GetPooled();
    builder->SetMethod(method).SetPath(std::move(path));
    for (auto& [name, value] : parameters) {
        builder->SetParameter(std::move(name), std::move(value));
    }
    if (jsonContentType) {
        HttpRequestBuilderExtensions::SetJsonContentType(builder.Get());
    }
    builder->SetBody(std::move(body));
    return builder->Create();
}

Platform::Task<HttpResponse> Client::Send(HttpRequest request,
                                          Platform::CancellationToken cancellationToken) {
    // Keeps the client alive while the call is suspended, even if its owner lets go. Unlike
    // shared_from_this, which throws, lock() gives null when no shared pointer owns the client.
    std::shared_ptr<Client> keepAlive = weak_from_this().lock();
    Platform::Task<HttpResponse> sending =
        _server->SendAsync(SavedQR(), PushToken(), std::move(request), cancellationToken);
    HttpResponse response = co_await sending;
    if (!response.IsSuccess()) {
        // The reply's own error text wins. Without one, a status of 404 gives "Response status
        // code does not indicate success: 404."; the exception carries the number in both cases.
        std::string message = response.Error().empty() ? "Response status code does not indicate success: " +
                                                             std::to_string(response.StatusCode()) + "."
                                                       : response.Error();
        throw HttpResponseException(message, response.StatusCode());
    }
    co_return response;
}

// A failing status never reaches the serializer, because Send throws first. The response stays in
// this coroutine's frame until the conversion is done.
template <class T>
Platform::Task<T> Client::Fetch(HttpRequest request, Platform::CancellationToken cancellationToken) {
    std::shared_ptr<Client> keepAlive = weak_from_this().lock();
    Platform::Task<HttpResponse> sending = Send(std::move(request), cancellationToken);
    HttpResponse response = co_await sending;
    Platform::Task<T> converting = _serializer->DeserializeAsync<T>(response.DataAsText(), cancellationToken);
    T result = co_await converting;
    co_return result;
}

Platform::Task<bool> Client::TryAuthenticate(std::optional<std::string> qrContent,
                                             std::optional<std::string> pushToken,
                                             Platform::CancellationToken token) {
    PLATFORM_ASSERT_MAIN_THREAD();
    std::shared_ptr<Client> keepAlive = weak_from_this().lock();
    // The type needs its Companion:: prefix because the member function SignInSchema() hides the
    // name inside the class. The answer is collected here and stored only after success, so a
    // failed sign-in cannot disturb the kept one.
    std::optional<Companion::SignInSchema> answer;
    try {
        Platform::Task<Companion::SignInSchema> signIn =
            _server->AuthenticationAsync(std::move(qrContent), std::move(pushToken), token);
        Companion::SignInSchema result = co_await signIn;
        answer = std::move(result);
    } catch (...) {
        // Every failure, cancellation included, is a plain "no".
    }
    if (!answer) {
        co_return false;
    }
    _signInSchema = std::move(answer);
    co_return true;
}

// Takes no shared pointer of its own: Fetch holds one, and nothing after the wait touches a
// member.
Platform::Task<bool> Client::TryAuthHelmet(Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    Platform::Task<DeviceInfoSchema> fetching =
        Fetch<DeviceInfoSchema>(MakeRequest(HttpMethod::Get, "mobile/device/info"), cancellationToken);
    DeviceInfoSchema info = co_await fetching;
    co_return info.IsActivated;
}

Platform::Task<std::optional<ChatMessagePaginationSchema>>
Client::GetChatHistoryAsync(std::optional<int> cursor, int limit,
                            Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    std::vector<std::pair<std::string, std::string>> parameters{{"limit", std::to_string(limit)}};
    // With limit 10 and cursor 250 the parameters are limit=10 and cursor=250; for the first page
    // the cursor is left out altogether, not sent as 0.
    if (cursor) {
        parameters.emplace_back("cursor", std::to_string(*cursor));
    }
    // This is no coroutine but passes on Fetch's task, so the thread check and the building of the
    // request happen during the call itself.
    return Fetch<std::optional<ChatMessagePaginationSchema>>(
        MakeRequest(HttpMethod::Get, "mobile/chat/history", std::move(parameters)),
        std::move(cancellationToken));
}

Platform::Task<std::optional<ChatMessageResponseSchema>>
Client::SendChatMessageAsync(std::string message, Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    std::shared_ptr<Client> keepAlive = weak_from_this().lock();
    ChatMessageRequestSchema body;
    body.Message = std::move(message);
    // The serializer gets a pointer to `body`, which lives in the coroutine frame and so stays
    // valid across the wait.
    Platform::Task<std::string> serializing = _serializer->SerializeAsync(&body, cancellationToken);
    std::string json = co_await serializing;
    Platform::Task<std::optional<ChatMessageResponseSchema>> fetching =
        Fetch<std::optional<ChatMessageResponseSchema>>(
            MakeRequest(HttpMethod::Post, "/mobile/chat/send_message", {}, true, std::move(json)),
            cancellationToken);
    std::optional<ChatMessageResponseSchema> reply = co_await fetching;
    co_return reply;
}

Platform::Task<> Client::ReadMessageAsync(int messageId, Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    std::shared_ptr<Client> keepAlive = weak_from_this().lock();
    ChatMarkReadSchema body;
    body.LastMessageId = messageId;
    Platform::Task<std::string> serializing = _serializer->SerializeAsync(&body, cancellationToken);
    std::string json = co_await serializing;
    Platform::Task<HttpResponse> sending =
        Send(MakeRequest(HttpMethod::Post, "mobile/chat/read", {}, true, std::move(json)), cancellationToken);
    // The content is not needed, but the wait is: it is how a failing status or a cancellation
    // reaches the caller.
    HttpResponse response = co_await sending;
    static_cast<void>(response);
}

Platform::Task<int> Client::GetUnreadCountAsync(Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    std::shared_ptr<Client> keepAlive = weak_from_this().lock();
    Platform::Task<HttpResponse> sending =
        Send(MakeRequest(HttpMethod::Get, "mobile/chat/unread-count", {}, true), cancellationToken);
    HttpResponse response = co_await sending;
    // Parses in place, without the serializer and without another wait, so the token has no effect
    // from here on.
    co_return JsonText::Read<UnreadCountSchema>(response.DataAsText()).Count;
}

Platform::Task<std::optional<ManagerSchema>>
Client::GetManagerInfo(Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    std::shared_ptr<Client> keepAlive = weak_from_this().lock();
    Platform::Task<HttpResponse> sending =
        Send(MakeRequest(HttpMethod::Get, "/mobile/chat/manager/info", {}, true), cancellationToken);
    HttpResponse response = co_await sending;
    // An empty reply means there is no manager. It must be caught before the parse, which fails on
    // empty text, as it does in GetUnreadCountAsync.
    if (response.DataAsText().empty()) {
        co_return std::nullopt;
    }
    co_return JsonText::Read<std::optional<ManagerSchema>>(response.DataAsText());
}

// Pages by position, not by cursor: with a limit of 5, offsets 0, 5 and 10 ask for three
// successive pages.
Platform::Task<std::optional<std::vector<FeedSchema>>>
Client::GetNewsAsync(int limit, int offset, Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    return Fetch<std::optional<std::vector<FeedSchema>>>(
        MakeRequest(HttpMethod::Get, "mobile/news",
                    {{"limit", std::to_string(limit)}, {"offset", std::to_string(offset)}}),
        std::move(cancellationToken));
}

// The id becomes the last part of the path, so 42 asks for "mobile/news/42".
Platform::Task<std::optional<NewsContentSchema>>
Client::GetNewsContent(int targetContent, Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    return Fetch<std::optional<NewsContentSchema>>(
        MakeRequest(HttpMethod::Get, "mobile/news/" + std::to_string(targetContent)),
        std::move(cancellationToken));
}

Platform::Task<std::optional<std::vector<PartnersSchema>>>
Client::GetPartners(Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    return Fetch<std::optional<std::vector<PartnersSchema>>>(MakeRequest(HttpMethod::Get, "mobile/partners"),
                                                             std::move(cancellationToken));
}

// A malformed date text does not fail this call, since BonusSchema parses its dates only on
// request.
Platform::Task<std::optional<std::vector<BonusSchema>>>
Client::GetPromocodesAsync(Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    return Fetch<std::optional<std::vector<BonusSchema>>>(MakeRequest(HttpMethod::Get, "mobile/promo-codes"),
                                                          std::move(cancellationToken));
}

std::shared_ptr<ISSEFacade> Client::CreateChatSse() {
    PLATFORM_ASSERT_MAIN_THREAD();
    // The base address is read for each new stream; one made earlier keeps the address it was
    // given.
    Platform::Uri address =
        Platform::UriBuilder(_apiClientConfiguration->BaseUrl()).AppendPath("sse/chat/mobile").ToUri();
    // The stream receives this client as its authenticator provider. shared_from_this throws
    // std::bad_weak_ptr if no shared pointer owns the client.
    return std::make_shared<SSEFacade>(std::move(address), shared_from_this(), _logger, _transport);
}

// The result is always present, even with an empty token; the authenticator then adds no header.
// It holds its own copy of the token, so ask again after a renewal.
std::optional<BearerAuthenticator> Client::GetAuthenticator() {
    return BearerAuthenticator(_server->AccessToken());
}

// Unlike TryAuthenticate, this lets failures and cancellation reach the caller, and it drops the
// sign-in reply.
Platform::Task<> Client::RenewAuthenticationAsync(Platform::CancellationToken token) {
    std::shared_ptr<Client> keepAlive = shared_from_this();
    Platform::Task<Companion::SignInSchema> signingIn =
        _server->AuthenticationAsync(SavedQR(), PushToken(), std::move(token));
    co_await signingIn;
}

} // namespace Companion
