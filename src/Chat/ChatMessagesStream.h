#pragma once

#include "Chat/IChatMessagesStream.h"
#include "Chat/IMessagesRepository.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Server/Client.h"
#include "Server/ISSEFacade.h"

#include <memory>

namespace Companion {

// The chat's event stream ("sse/chat/mobile"): every event is one message
// JSON, appended to the repository strictly one at a time in arrival order;
// an event that cannot be read is dropped (reported to the reactive
// library's unhandled-error hook) and the next one is still handled.
// Singleton of the scene; main thread only.
class ChatMessagesStream : public IChatMessagesStream, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<Client, IMessagesRepository, ILogger>;

    // Throws ArgumentNullException naming "client", "messagesRepository" or
    // "logger", in that order.
    ChatMessagesStream(std::shared_ptr<Client> client,
                       std::shared_ptr<IMessagesRepository> messagesRepository,
                       std::shared_ptr<ILogger> logger);
    ~ChatMessagesStream() override;
    ChatMessagesStream(const ChatMessagesStream&) = delete;
    ChatMessagesStream& operator=(const ChatMessagesStream&) = delete;

    Platform::Observable<Platform::Unit> ReconnectObservable() const override { return _reconnectCommand; }
    // Subscribes before it opens the connection, so no event of the first
    // connection is missed, then fetches the unread count without waiting.
    void Start() override;

    // Handles one event; the token ends with the subscription.
    Platform::Task<> OnMessage(SSEFacadeWrapper data, Platform::CancellationToken token);
    void OnReconnect();

    // Ends the subscriptions and ReconnectObservable, and closes the event
    // stream, so no connection outlives the stream. Later calls do nothing.
    void Dispose() override;

private:
    std::shared_ptr<Client> _client;
    std::shared_ptr<IMessagesRepository> _messagesRepository;
    std::shared_ptr<ILogger> _logger;
    Platform::Subject<Platform::Unit> _reconnectCommand;
    Platform::CompositeDisposable _disposable;
    std::shared_ptr<ISSEFacade> _sseFacade;
    bool _streamStarted = false;
    bool _disposed = false;
};

} // namespace Companion
