/*
 * Keeps one server event stream alive and republishes its events through subjects. Start opens a
 * connection and hooks the handlers. With AutoReconnect on, OnOpened arms a watchdog that drops a
 * silent connection, and a close or a timeout leads to RunReconnection, which waits, signs in
 * again after a 401 and calls Start. The watchdog and the waiting reconnection share one
 * cancellation source, so starting either cancels the other. Both tasks hold a plain pointer to
 * the facade and must be cancelled before it goes.
 */
#include "Server/SSEFacade.h"

#include "Common/Extensions/TaskExtension.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Core/Exceptions.h"

namespace Companion {

SSEFacade::SSEFacade(Platform::Uri uri, std::shared_ptr<IAuthenticatorProvider> authenticatorProvider,
                     std::shared_ptr<ILogger> logger, std::shared_ptr<Platform::HttpTransport> transport)
    : _uri(std::move(uri)), _authenticatorProvider(std::move(authenticatorProvider)),
      _logger(std::move(logger)), _transport(std::move(transport)) {
    if (_uri.ToString().empty()) {
        throw Platform::ArgumentNullException("uri");
    }
    // The logger is not checked: null is accepted and means no log.
    Platform::ThrowIfNull(_authenticatorProvider, "authenticatorProvider");
    Platform::ThrowIfNull(_transport, "transport");
    _logUri = _uri.ToLogString();
}

SSEFacade::~SSEFacade() {
    Dispose();
}

// A connection that closed by itself stays in _eventSource until the next Start, so a held source
// alone does not mean an open one.
bool SSEFacade::IsOpened() const {
    return _eventSource != nullptr && !_eventSource->IsClosed();
}

void SSEFacade::Start() {
    PLATFORM_ASSERT_MAIN_THREAD();
    if (IsOpened()) {
        throw Platform::InvalidOperationException("Sse is already opened!");
    }
    // Built in a local first: if this or the authenticator throws, the fields are still as they
    // were.
    auto source = std::make_unique<Platform::EventSource>(*_transport, _uri.ToString());
    // Asked for on each Start, so a reconnection carries the token held now, not the one of the
    // first connection.
    if (std::optional<BearerAuthenticator> authenticator = _authenticatorProvider->GetAuthenticator()) {
        authenticator->AttachTo(*source);
    }
    ReleaseEventSource();
    _eventSource = std::move(source);
    Platform::EventSource& current = *_eventSource;
    // Hooked before Open, so that no event raised while opening is missed. The handlers capture
    // this; clearing _connections is what detaches them.
    _connections.push_back(current.Opened.Add([this] { OnOpened(); }));
    _connections.push_back(current.Closed.Add([this] { OnClosed(); }));
    _connections.push_back(current.Error.Add([this](const std::string& error) { OnError(error); }));
    _connections.push_back(
        current.Message.Add([this](const Platform::EventStreamMessage& message) { OnMessage(message); }));
    _connections.push_back(current.Comment.Add([this](const std::string& comment) { OnComment(comment); }));
    _connections.push_back(current.StateChanged.Add(
        [this](Platform::EventSourceState oldState, Platform::EventSourceState newState) {
            OnStateChanged(oldState, newState);
        }));
    try {
        current.Open();
    } catch (...) {
        // Without this the failed source would stay held with its handlers attached.
        ReleaseEventSource();
        throw;
    }
}

void SSEFacade::Stop() {
    if (!IsOpened()) {
        return;
    }
    // Unhooked first, so this close emits nothing and schedules nothing.
    _connections.clear();
    _eventSource->Close();
    ReleaseEventSource();
    // Ends the watchdog, which would otherwise wake later and reconnect a stream that was stopped
    // on purpose.
    CancelPending();
}

void SSEFacade::Dispose() {
    if (_disposed) {
        return;
    }
    Stop();
    // Set before cancelling, since a task resumed by the cancellation could otherwise schedule a
    // new reconnection.
    _disposed = true;
    // Stop returns early when no connection is open, so a reconnection still waiting is cancelled
    // here.
    CancelPending();
    ReleaseEventSource();
    _openCommand.Dispose();
    _reconnectCommand.Dispose();
    _closeCommand.Dispose();
    _errorCommand.Dispose();
    _retryCommand.Dispose();
    _messageCommand.Dispose();
    _commentCommand.Dispose();
    _stateChangeCommand.Dispose();
}

void SSEFacade::OnOpened() {
    Debug([this] { return "Connection opened (" + _logUri + ")"; });
    _unauthorized = false;
    _renewedSinceOpen = false;
    // Ends the reconnection task that led here, if any, before its source is replaced by the one
    // for this connection's watchdog.
    CancelPending();
    _cancellationTokenSource.emplace();
    // The open itself is activity: a server may wait before its first
    // keep-alive without being dropped on the first check.
    _lastPingTime = Now();
    // Without AutoReconnect there is no watchdog, and a silent connection is kept.
    if (AutoReconnect) {
        TaskExtension::ForgetIgnoreOperationCancelledException(
            RunWatchdog(this, _cancellationTokenSource->Token()), _logger,
            "The event stream watchdog of " + _logUri + " failed", this);
    }
    Emit(_openCommand);
    if (_isReconnecting) {
        Debug([this] { return "Reconnection succeed (" + _logUri + ")"; });
        // Cleared before the event, so a later open counts as a reconnection only if another one
        // was scheduled.
        _isReconnecting = false;
        Emit(_reconnectCommand);
    }
}

void SSEFacade::OnClosed() {
    Debug([this] { return "Connection closed (" + _logUri + ")"; });
    Emit(_closeCommand);
    if (AutoReconnect) {
        StartDelayedReconnection();
    }
}

void SSEFacade::OnError(const std::string& error) {
    // Only noted here; the new sign-in happens in RunReconnection, once the delay is over.
    if (_eventSource && _eventSource->LastStatusCode() == 401) {
        _unauthorized = true;
    }
    if (_logger && _logger->IsEnabled(LogLevel::Error)) {
        _logger->Error("Error - " + error + " (" + _logUri + ")", nullptr, this);
    }
    Emit(_errorCommand, error);
}

void SSEFacade::OnMessage(const Platform::EventStreamMessage& message) {
    // Only the size is logged, not the content.
    Debug([&] { return "Message - " + std::to_string(message.Data.size()) + " bytes (" + _logUri + ")"; });
    _lastPingTime = Now();
    Emit(_messageCommand, std::string(message.Data));
}

void SSEFacade::OnComment(const std::string& comment) {
    Debug([&] { return "Comment - " + std::to_string(comment.size()) + " bytes (" + _logUri + ")"; });
    _lastPingTime = Now();
    Emit(_commentCommand, comment);
}

void SSEFacade::OnStateChanged(Platform::EventSourceState oldState, Platform::EventSourceState newState) {
    if (_logger && _logger->IsEnabled(LogLevel::Debug)) {
        _logger->Debug("State changed [" + std::string(Platform::ToString(oldState)) + "]->[" +
                           std::string(Platform::ToString(newState)) + "] (" + _logUri + ")",
                       nullptr, this);
    }
    Emit(_stateChangeCommand);
}

Platform::Task<> SSEFacade::RunWatchdog(SSEFacade* self, Platform::CancellationToken cancellationToken) {
    while (!cancellationToken.IsCancellationRequested()) {
        // Cancellation ends the wait with OperationCanceledException, before
        // `self` is touched again.
        Platform::Task<> wait =
            Platform::Delay(ConnectionTimeoutSeconds, Platform::DelayType::Realtime, cancellationToken);
        co_await wait;
        // Checked once per timeout T, so a drop comes between one and two T after the last
        // activity: with activity at 0.1 T, the check at T sees 0.9 T and goes on, and the one at
        // 2 T sees 1.9 T and drops.
        if (self->_lastPingTime && self->Now() - *self->_lastPingTime <= ConnectionTimeoutSeconds) {
            continue;
        }
        if (self->_logger && self->_logger->IsEnabled(LogLevel::Warning)) {
            self->_logger->Warning("Sse Connection to " + self->_logUri + " timed out!", nullptr, self);
        }
        // Cancels this task's own token too, which does no harm as it waits no more. Subscribers
        // get no close event for a timeout.
        self->Stop();
        self->StartDelayedReconnection();
        co_return;
    }
}

void SSEFacade::StartDelayedReconnection() {
    // Replaces a watchdog or an earlier reconnection, so at most one attempt is pending.
    CancelPending();
    if (_disposed) {
        return;
    }
    _cancellationTokenSource.emplace();
    _isReconnecting = true;
    TaskExtension::ForgetIgnoreOperationCancelledException(
        RunReconnection(this, _cancellationTokenSource->Token()), _logger,
        "The reconnection of the event stream to " + _logUri + " failed", this);
}

Platform::Task<> SSEFacade::RunReconnection(SSEFacade* self, Platform::CancellationToken cancellationToken) {
    Platform::Task<> wait =
        Platform::Delay(ReconnectDelaySeconds, Platform::DelayType::Realtime, cancellationToken);
    co_await wait;
    // One sign-in per outage: after a first 401 the token is renewed, and if the next attempt also
    // gets 401 the flag stops a second renewal. OnOpened resets both flags.
    if (self->_unauthorized && !self->_renewedSinceOpen) {
        self->_renewedSinceOpen = true;
        self->Debug([self] { return "Signing in again for " + self->_logUri; });
        std::exception_ptr signInFailure;
        try {
            Platform::Task<> renewing =
                self->_authenticatorProvider->RenewAuthenticationAsync(cancellationToken);
            co_await renewing;
        } catch (const Platform::OperationCanceledException&) {
            throw;
        } catch (...) {
            signInFailure = std::current_exception();
        }
        // The sign-in may end normally although the token was cancelled meanwhile; the facade may
        // then be disposed, so self is not touched.
        if (cancellationToken.IsCancellationRequested()) {
            co_return;
        }
        if (signInFailure && self->_logger) {
            // The attempt goes ahead with the token held now.
            self->_logger->Warning("Signing in again for " + self->_logUri + " failed", signInFailure, self);
        }
    }
    self->Debug([self] { return "Try reconnect sse to " + self->_logUri; });
    std::exception_ptr failure;
    try {
        self->Start();
    } catch (...) {
        failure = std::current_exception();
    }
    // Success is announced by OnOpened, which emits the reconnect event.
    if (!failure) {
        co_return;
    }
    if (self->_logger) {
        self->_logger->Error("The reconnection of the event stream to " + self->_logUri + " failed", failure,
                             self);
    }
    // A connection that is up needs no further attempt.
    if (!self->IsOpened() && !cancellationToken.IsCancellationRequested()) {
        // Tries again after the same delay, with no limit on attempts, until a connection opens or
        // the token is cancelled.
        self->StartDelayedReconnection();
    }
}

void SSEFacade::CancelPending() {
    if (!_cancellationTokenSource) {
        return;
    }
    // Moved out first: cancelling resumes the waiting task inline.
    Platform::CancellationTokenSource source = std::move(*_cancellationTokenSource);
    // A moved-from optional still holds a value; the reset lets code resumed by Cancel see no
    // pending source, or set a new one that stays.
    _cancellationTokenSource.reset();
    source.Cancel();
    source.Dispose();
}

void SSEFacade::ReleaseEventSource() {
    _connections.clear();
    if (!_eventSource) {
        return;
    }
    // This may run inside one of the connection's own events: it is freed
    // after that event has returned.
    std::shared_ptr<Platform::EventSource> released(std::move(_eventSource));
    // With no player loop the source is freed when this method returns. Either way _eventSource is
    // already null, so IsOpened is false at once.
    if (Platform::PlayerLoop::HasCurrent()) {
        Platform::PlayerLoop::Current().Post([released] {});
    }
}

void SSEFacade::Emit(Platform::Subject<SSEFacadeWrapper>& subject, std::string message) {
    subject.OnNext(SSEFacadeWrapper{this, std::move(message)});
}

double SSEFacade::Now() const {
    return Platform::PlayerLoop::Current().RealtimeSinceStartup();
}

} // namespace Companion
