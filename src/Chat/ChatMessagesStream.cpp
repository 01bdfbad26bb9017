/*
 * Carries live chat events from the server connection into the message repository and passes
 * reconnections on to subscribers. Start wires both subscriptions to the facade and then opens it;
 * from there each event goes through OnMessage, which parses it and waits for the append. Dispose
 * is final, as a later Start returns at once.
 */
#include "Chat/ChatMessagesStream.h"

#include "Chat/ChatMessageEventReader.h"
#include "Common/Extensions/TaskExtension.h"
#include "Platform/Reactive/SubscribeAwait.h"

namespace Companion {

ChatMessagesStream::ChatMessagesStream(std::shared_ptr<Client> client,
                                       std::shared_ptr<IMessagesRepository> messagesRepository,
                                       std::shared_ptr<ILogger> logger)
    : _client(std::move(client)), _messagesRepository(std::move(messagesRepository)),
      _logger(std::move(logger)) {
    Platform::ThrowIfNull(_client, "client");
    Platform::ThrowIfNull(_messagesRepository, "messagesRepository");
    Platform::ThrowIfNull(_logger, "logger");
}

ChatMessagesStream::~ChatMessagesStream() {
    Dispose();
}

void ChatMessagesStream::Start() {
    // A repeated Start would replace _sseFacade, and Dispose could then close only the newer
    // connection.
    if (_streamStarted || _disposed) {
        return;
    }
    _streamStarted = true;
    _sseFacade = _client->CreateChatSse();
    Platform::SubscribeAwait(
        _sseFacade->MessageObservable(),
        [this](SSEFacadeWrapper data, Platform::CancellationToken token) {
            return OnMessage(std::move(data), std::move(token));
        },
        Platform::AwaitOperation::Sequential)
        .AddTo(_disposable);
    _sseFacade->ReconnectObservable()
        .Subscribe([this](const SSEFacadeWrapper&) { OnReconnect(); })
        .AddTo(_disposable);
    _sseFacade->Start();
    // Not awaited, so a failure here is logged and leaves the event stream running.
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _messagesRepository->StartAsync({}), _logger, "Exception while starting message repository", this);
}

Platform::Task<> ChatMessagesStream::OnMessage(SSEFacadeWrapper data, Platform::CancellationToken token) {
    // Read on the main thread; a malformed event throws here and is dropped.
    ChatMessageResponseSchema schema = ReadChatMessageEvent(data.Message);
    Platform::Task<> adding = _messagesRepository->AddToEnd(std::move(schema), std::move(token), false);
    co_await adding;
}

void ChatMessagesStream::OnReconnect() {
    _reconnectCommand.OnNext(Platform::Unit{});
}

void ChatMessagesStream::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    // Subscriptions go first: their callbacks hold a bare this, and closing the facade below must
    // not call back into a stream being torn down.
    _disposable.Dispose();
    _reconnectCommand.Dispose();
    // Null when Start never ran. Stop is the fallback for a facade that does not implement
    // IDisposable.
    if (_sseFacade) {
        if (auto* disposable = dynamic_cast<Platform::IDisposable*>(_sseFacade.get())) {
            disposable->Dispose();
        } else {
            _sseFacade->Stop();
        }
    }
}

} // namespace Companion
