/*
 * Connects the push client to the preferences and the log. Initialize subscribes to the topic and
 * hooks the two handlers on its first call, and on every call waits for a dependency check.
 * OnTokenReceived stores the registration token under the key that GetToken reads, so the
 * preferences are the link between them and no copy is kept here.
 */
#include "Services/PushMessaging/PushMessagingService.h"

#include "Platform/Async/Forget.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Utils/SavePath.h"

#include <fmt/format.h>

namespace Companion {

namespace {

// Passes the check's end (its status dropped) to `done`.
Platform::Task<> Relay(Platform::Task<Platform::PushDependencyStatus> check,
                       Platform::TaskCompletionSource<> done) {
    try {
        co_await check;
    } catch (...) {
        // The Try form matters: a cancellation may have completed `done` already, and the first
        // outcome stands.
        done.TrySetException(std::current_exception());
        co_return;
    }
    done.TrySetResult();
}

} // namespace

PushMessagingService::PushMessagingService(std::shared_ptr<ILogger> logger,
                                           std::shared_ptr<IPreferences> preferences,
                                           std::shared_ptr<Platform::PushClient> pushClient)
    : _logger(std::move(logger)), _preferences(std::move(preferences)), _pushClient(std::move(pushClient)) {}

Platform::Task<> PushMessagingService::Initialize(Platform::CancellationToken token) {
    // Hooked once: a second call must not make every token and message be
    // handled twice.
    if (!_hooked) {
        _hooked = true;
        // The subscription's outcome is not observed.
        Platform::Forget(_pushClient->SubscribeAsync(Topic), [](std::exception_ptr) {});
        _tokenConnection =
            _pushClient->TokenReceived().Add([this](const std::string& value) { OnTokenReceived(value); });
        _messageConnection = _pushClient->MessageReceived().Add(
            [this](const Platform::PushMessage& message) { OnMessageReceived(message); });
    }
    // Each call has its own completion source, so a cancelled token ends the wait of its own call
    // and no other.
    Platform::TaskCompletionSource<> done;
    Platform::CancellationTokenRegistration cancellation =
        token.Register([done]() mutable { done.TrySetCanceled(); });
    // Relay's own task is dropped; the outcome of the check reaches this call through `done`.
    Relay(_pushClient->CheckDependenciesAsync(), done);
    Platform::Task<> finished = done.Task();
    co_await finished;
}

std::optional<std::string> PushMessagingService::GetToken() const {
    if (!_preferences->Has(SavePath::PushTokenPath)) {
        return std::nullopt;
    }
    std::string token = _preferences->GetString(SavePath::PushTokenPath);
    // A stored empty text counts as no token, the same as a missing key.
    if (token.empty()) {
        return std::nullopt;
    }
    return token;
}

void PushMessagingService::OnTokenReceived(const std::string& token) {
    // The token addresses this phone: it never goes to the log.
    if (_logger->IsEnabled(LogLevel::Information)) {
        _logger->Information("Received a push registration token");
    }
    _preferences->SetString(SavePath::PushTokenPath,
                            token.empty() ? std::nullopt : std::optional<std::string>(token));
}

void PushMessagingService::OnMessageReceived(const Platform::PushMessage& message) {
    // Checked first so that the message text is not built when the level is off.
    if (_logger->IsEnabled(LogLevel::Information)) {
        _logger->Information(fmt::format("MessageReceived: {0}", message.ToString()));
    }
}

void PushMessagingService::Dispose() {
    // `_hooked` stays set, so a later Initialize still waits for the check but does not hook the
    // handlers again.
    _tokenConnection.Disconnect();
    _messageConnection.Disconnect();
}

} // namespace Companion
