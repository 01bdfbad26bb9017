/*
 * Runs sign-in and request sending as static coroutines over a shared Core, which each of them
 * holds by shared pointer, so state stays valid when the Server object goes away while one is
 * suspended. Send uses the stored sign-in or obtains one through SharedSignIn, which joins or
 * starts RunSharedExchange, which wraps the actual POST in SignInExchange. The exchange only
 * returns its answer; Authenticate and Send are the ones that store it. There is no lock: the
 * public coroutine calls assert the main thread, and shared fields are read again after a
 * suspension.
 */
#include "Server/Server.h"

#include "Platform/Async/AsyncLazy.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Core/Exceptions.h"
#include "Server/DeviceAuthSchema.h"
#include "Server/HttpRequestBuilderExtensions.h"
#include "Server/HttpResponseException.h"

namespace Companion {

// State shared by the coroutines. They take it as a shared_ptr by value, so it lives in their
// frames until the last one ends.
struct Server::Core {
    std::shared_ptr<Platform::IObjectPool<HttpRequestBuilder>> HttpRequestBuildersPool;
    std::shared_ptr<ISerializer> Serializer;
    std::shared_ptr<IHttpClient> HttpClient;
    std::shared_ptr<IApiClientConfiguration> ApiClientConfiguration;
    // The sign-in exchange in flight; empty when none runs.
    Platform::Task<SignInSchema> AuthenticationTask;
    // Empty until a sign-in has succeeded and again after a 401 made Send drop it; Send takes
    // empty to mean that it must sign in first.
    std::optional<SignInSchema> SignIn;
    // Its token goes to the sign-in exchange only. Requests sent by Send watch the caller's token,
    // so Dispose does not cancel them.
    Platform::CancellationTokenSource Lifetime;
};

Server::Server(std::shared_ptr<Platform::IObjectPool<HttpRequestBuilder>> httpRequestBuildersPool,
               std::shared_ptr<ISerializer> serializer, std::shared_ptr<IHttpClient> httpClient,
               std::shared_ptr<IApiClientConfiguration> apiClientConfiguration)
    : _core(std::make_shared<Core>()) {
    // All checks come before the first move, so with several null arguments the first in this
    // order is the one reported.
    Platform::ThrowIfNull(httpRequestBuildersPool, "httpRequestBuildersPool");
    Platform::ThrowIfNull(serializer, "serializer");
    Platform::ThrowIfNull(httpClient, "httpClient");
    Platform::ThrowIfNull(apiClientConfiguration, "apiClientConfiguration");
    _core->HttpRequestBuildersPool = std::move(httpRequestBuildersPool);
    _core->Serializer = std::move(serializer);
    _core->HttpClient = std::move(httpClient);
    _core->ApiClientConfiguration = std::move(apiClientConfiguration);
}

Server::~Server() {
    Dispose();
}

void Server::Dispose() {
    _core->Lifetime.Cancel();
}

// Only reads the stored answer and never starts a sign-in, so the result is empty before the first
// one and between a 401 and the renewal.
std::string Server::AccessToken() const {
    if (!_core->SignIn) {
        return {};
    }
    return _core->SignIn->AccessToken.value_or(std::string());
}

Platform::Task<SignInSchema> Server::AuthenticationAsync(std::optional<std::string> qrContent,
                                                         std::optional<std::string> pushToken,
                                                         Platform::CancellationToken cancellationToken) {
    // This is a plain function, not a coroutine, so the thread is checked at the call itself.
    PLATFORM_ASSERT_MAIN_THREAD();
    return Authenticate(_core, std::move(qrContent), std::move(pushToken), std::move(cancellationToken));
}

Platform::Task<HttpResponse> Server::SendAsync(std::optional<std::string> qrContent,
                                               std::optional<std::string> pushToken, HttpRequest request,
                                               Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    return Send(_core, std::move(qrContent), std::move(pushToken), std::move(request),
                std::move(cancellationToken));
}

// Does not look at a stored sign-in first: it runs a new exchange or joins the running one. If
// that throws, the store below is skipped and an earlier sign-in stays in use.
Platform::Task<SignInSchema> Server::Authenticate(std::shared_ptr<Core> core,
                                                  std::optional<std::string> qrContent,
                                                  std::optional<std::string> pushToken,
                                                  Platform::CancellationToken cancellationToken) {
    Platform::Task<SignInSchema> signIn =
        SharedSignIn(core, std::move(qrContent), std::move(pushToken), std::move(cancellationToken));
    SignInSchema answer = co_await signIn;
    core->SignIn = answer;
    co_return answer;
}

Platform::Task<SignInSchema> Server::SharedSignIn(std::shared_ptr<Core> core,
                                                  std::optional<std::string> qrContent,
                                                  std::optional<std::string> pushToken,
                                                  Platform::CancellationToken cancellationToken) {
    // A caller that joins gets the running exchange's answer and its own texts go unused: if A
    // started with one QR text and B arrives meanwhile with another, both receive the answer to
    // A's.
    Platform::Task<SignInSchema> shared = core->AuthenticationTask;
    if (!shared.IsValid()) {
        // Nobody would wait for an exchange started for a caller already gone.
        cancellationToken.ThrowIfCancellationRequested();
        shared = RunSharedExchange(core, std::move(qrContent), std::move(pushToken));
        // One that failed at once (an empty QR text) is not kept for others.
        if (!shared.IsCompleted()) {
            // RunSharedExchange has already cleared this field when it completes at once; storing
            // the finished task would undo that and hand its old result to later callers.
            core->AuthenticationTask = shared;
        }
    }
    // The exchange goes on even if all its waiters give up, but then nobody stores its answer.
    Platform::Task<SignInSchema> wait =
        Platform::AttachExternalCancellation(std::move(shared), std::move(cancellationToken));
    SignInSchema answer = co_await wait;
    co_return answer;
}

// Catches whatever the exchange throws so that AuthenticationTask is cleared on success and
// failure alike, then passes the failure on to the waiters.
Platform::Task<SignInSchema> Server::RunSharedExchange(std::shared_ptr<Core> core,
                                                       std::optional<std::string> qrContent,
                                                       std::optional<std::string> pushToken) {
    std::exception_ptr failure;
    std::optional<SignInSchema> answer;
    try {
        Platform::Task<SignInSchema> exchange =
            SignInExchange(core, std::move(qrContent), std::move(pushToken), core->Lifetime.Token());
        SignInSchema result = co_await exchange;
        answer = std::move(result);
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the waiters resume, so a caller that signs in again
    // from its continuation starts a new exchange.
    core->AuthenticationTask = {};
    // Either failure or answer is set by now, so past this check the answer can be dereferenced.
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return std::move(*answer);
}

Platform::Task<SignInSchema> Server::SignInExchange(std::shared_ptr<Core> core,
                                                    std::optional<std::string> qrContent,
                                                    std::optional<std::string> pushToken,
                                                    Platform::CancellationToken cancellationToken) {
    // A missing and an empty text are treated alike, before anything is serialized or sent. As
    // nothing has suspended yet, the task is already complete when SharedSignIn looks at it.
    if (!qrContent || qrContent->empty()) {
        throw Platform::ArgumentNullException("Cannot load qr guid " + qrContent.value_or(std::string()));
    }
    DeviceAuthSchema body;
    body.QRToken = std::move(qrContent);
    body.PushToken = std::move(pushToken);
    // The serializer gets a pointer to body, which lives in the coroutine frame and so outlasts
    // the wait.
    Platform::Task<std::string> serialized = core->Serializer->SerializeAsync(&body, cancellationToken);
    std::string json = co_await serialized;

    Platform::PooledObject<HttpRequestBuilder> builder = core->HttpRequestBuildersPool->GetPooled();
    builder->SetUrl(core->ApiClientConfiguration->BaseUrl()).SetPath(std::string(AuthPath));
    builder->SetMethod(HttpMethod::Post);
    HttpRequestBuilderExtensions::SetJsonContentType(builder.Get());
    builder->SetBody(std::move(json));
    HttpRequest request = builder->Create();

    Platform::Task<HttpResponse> sending = core->HttpClient->SendAsync(std::move(request), cancellationToken);
    HttpResponse response = co_await sending;
    // A refused sign-in surfaces as an exception, even with status 401; the repeat in Send looks
    // only at the reply to its own request.
    if (!response.IsSuccess()) {
        throw HttpResponseException(response.Error(), response.StatusCode());
    }
    Platform::Task<SignInSchema> converting =
        core->Serializer->DeserializeAsync<SignInSchema>(response.DataAsText(), cancellationToken);
    SignInSchema answer = co_await converting;
    // Without both, every authorised request would fail later: the sign-in
    // itself has failed.
    if (answer.AccessToken.value_or(std::string()).empty() ||
        answer.TokenType.value_or(std::string()).empty()) {
        throw Platform::InvalidDataException("The sign-in reply carries no access token or token type.");
    }
    co_return answer;
}

Platform::Task<HttpResponse> Server::Send(std::shared_ptr<Core> core, std::optional<std::string> qrContent,
                                          std::optional<std::string> pushToken, HttpRequest request,
                                          Platform::CancellationToken cancellationToken) {
    // The builder keeps a copy of the request, from which each pass of the loop creates a fresh
    // one to give away.
    Platform::PooledObject<HttpRequestBuilder> builder = core->HttpRequestBuildersPool->GetPooled();
    builder->CopyFrom(request);
    // A request that brings its own address keeps it; only one without is sent to the configured
    // base.
    if (!request.Url()) {
        builder->SetUrl(core->ApiClientConfiguration->BaseUrl());
    }
    // Allows two passes at most. A 401 followed by 200 returns the 200; two 401s return the second
    // as an ordinary response, and the renewed sign-in stays stored.
    bool repeated = false;
    while (true) {
        if (!core->SignIn) {
            // The texts are copied, not moved, because a second pass may need them again.
            Platform::Task<SignInSchema> signIn = SharedSignIn(core, qrContent, pushToken, cancellationToken);
            SignInSchema answer = co_await signIn;
            core->SignIn = std::move(answer);
        }
        // Set on each pass so that the repeat carries the new token. Nothing suspends between the
        // check or store above and this read, so SignIn holds a value.
        HttpRequestBuilderExtensions::SetAuthorization(builder.Get(),
                                                       core->SignIn->TokenType.value_or(std::string()),
                                                       core->SignIn->AccessToken.value_or(std::string()));
        Platform::Task<HttpResponse> sending =
            core->HttpClient->SendAsync(builder->Create(), cancellationToken);
        HttpResponse response = co_await sending;
        // Dropping the sign-in is what makes the next pass renew it. Other error statuses go back
        // to the caller unthrown.
        if (response.StatusCode() == 401 && !repeated) {
            core->SignIn.reset();
            repeated = true;
            continue;
        }
        co_return response;
    }
}

} // namespace Companion
