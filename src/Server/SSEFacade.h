#pragma once

// Keeps one event stream alive: opens it with the authenticator of the
// current sign-in, drops a connection on which nothing (no open, message or
// comment) has arrived for more than 10 seconds, and reopens a dropped or
// closed connection 10 seconds later, without limit. Times are counted on
// the player loop's realtime clock. Main thread only; no lock is taken.
// Log lines carry the address without its query and the lengths of event
// texts, never the texts themselves.

#include "Logger/ILogger.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Event.h"
#include "Platform/Net/EventSource.h"
#include "Platform/Net/HttpTransport.h"
#include "Platform/Net/Uri.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Subject.h"
#include "Server/IAuthenticatorProvider.h"
#include "Server/ISSEFacade.h"

#include <memory>
#include <optional>
#include <vector>

namespace Companion {

class SSEFacade : public ISSEFacade, public Platform::IDisposable {
public:
    static constexpr double ConnectionTimeoutSeconds = 10;
    static constexpr double ReconnectDelaySeconds = 10;

    // Throws ArgumentNullException naming "uri" (empty), "authenticatorProvider"
    // or "transport". The transport must outlive the facade's connections;
    // the facade holds it.
    SSEFacade(Platform::Uri uri, std::shared_ptr<IAuthenticatorProvider> authenticatorProvider,
              std::shared_ptr<ILogger> logger, std::shared_ptr<Platform::HttpTransport> transport);
    // Disposes.
    ~SSEFacade() override;
    SSEFacade(const SSEFacade&) = delete;
    SSEFacade& operator=(const SSEFacade&) = delete;

    Platform::Observable<SSEFacadeWrapper> OpenObservable() const override { return _openCommand; }
    Platform::Observable<SSEFacadeWrapper> ReconnectObservable() const override { return _reconnectCommand; }
    Platform::Observable<SSEFacadeWrapper> CloseObservable() const override { return _closeCommand; }
    Platform::Observable<SSEFacadeWrapper> ErrorObservable() const override { return _errorCommand; }
    Platform::Observable<SSEFacadeWrapper> RetryObservable() const override { return _retryCommand; }
    Platform::Observable<SSEFacadeWrapper> MessageObservable() const override { return _messageCommand; }
    Platform::Observable<SSEFacadeWrapper> CommentObservable() const override { return _commentCommand; }
    Platform::Observable<SSEFacadeWrapper> StateChangeObservable() const override {
        return _stateChangeCommand;
    }

    void Start() override;
    void Stop() override;
    // Stops, cancels a pending reconnection and ends the eight streams.
    void Dispose() override;

    // True when a connection exists and is not closed.
    bool IsOpened() const;
    // When false, no watchdog runs and a closed connection is not reopened.
    bool AutoReconnect = true;

    const Platform::Uri& Url() const { return _uri; }

private:
    static Platform::Task<> RunWatchdog(SSEFacade* self, Platform::CancellationToken cancellationToken);
    static Platform::Task<> RunReconnection(SSEFacade* self, Platform::CancellationToken cancellationToken);

    void OnOpened();
    void OnClosed();
    void OnError(const std::string& error);
    void OnMessage(const Platform::EventStreamMessage& message);
    void OnComment(const std::string& comment);
    void OnStateChanged(Platform::EventSourceState oldState, Platform::EventSourceState newState);

    void StartDelayedReconnection();
    // Cancels the watchdog or the pending reconnection, if any.
    void CancelPending();
    // Unhooks the current connection and frees it once its own event has
    // returned.
    void ReleaseEventSource();
    void Emit(Platform::Subject<SSEFacadeWrapper>& subject, std::string message = {});
    // Builds the line only when Debug is written.
    template <class MakeText> void Debug(const MakeText& makeText) {
        if (_logger && _logger->IsEnabled(LogLevel::Debug)) {
            _logger->Debug(makeText(), nullptr, this);
        }
    }
    double Now() const;

    Platform::Subject<SSEFacadeWrapper> _openCommand;
    Platform::Subject<SSEFacadeWrapper> _reconnectCommand;
    Platform::Subject<SSEFacadeWrapper> _closeCommand;
    Platform::Subject<SSEFacadeWrapper> _errorCommand;
    Platform::Subject<SSEFacadeWrapper> _retryCommand;
    Platform::Subject<SSEFacadeWrapper> _messageCommand;
    Platform::Subject<SSEFacadeWrapper> _commentCommand;
    Platform::Subject<SSEFacadeWrapper> _stateChangeCommand;
    Platform::Uri _uri;
    std::string _logUri;
    std::shared_ptr<IAuthenticatorProvider> _authenticatorProvider;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<Platform::HttpTransport> _transport;
    std::unique_ptr<Platform::EventSource> _eventSource;
    std::vector<Platform::EventConnection> _connections;
    std::optional<Platform::CancellationTokenSource> _cancellationTokenSource;
    // Loop realtime of the last open, message or comment.
    std::optional<double> _lastPingTime;
    bool _isReconnecting = false;
    // The last connection was refused with 401: sign in before the next.
    bool _unauthorized = false;
    // A sign-in already ran since the last open: one is enough, so a server
    // that keeps refusing is not asked for a token every ten seconds.
    bool _renewedSinceOpen = false;
    bool _disposed = false;
};

} // namespace Companion
