#pragma once

#include "Chat/IChatMessagesStream.h"
#include "Chat/IMessagesRepository.h"
#include "Logger/ILogger.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/CompositeDisposable.h"

#include <memory>

namespace Companion {

// Catches the repository up after each reconnection of the chat stream,
// then refreshes the unread count and marks read. Runs never overlap. An
// entry point of the scene's container; main thread only. Must be owned by
// a std::shared_ptr (the container does): a run keeps it alive.
class ChatReconnectionHandler : public Platform::IInitializable,
                                public Platform::IDisposable,
                                public std::enable_shared_from_this<ChatReconnectionHandler> {
public:
    using Inject = Platform::Dependencies<IChatMessagesStream, IMessagesRepository, ILogger>;

    ChatReconnectionHandler(std::shared_ptr<IChatMessagesStream> chatMessagesStream,
                            std::shared_ptr<IMessagesRepository> messagesRepository,
                            std::shared_ptr<ILogger> logger);

    // Subscribes to the stream's reconnections; each starts OnReconnect
    // without waiting, its failure written to the engine's exception log.
    void Initialize() override;
    // One catch-up run; a Warning and nothing else while one is running.
    Platform::Task<> OnReconnect();
    // Ends the subscription and cancels a run in progress.
    void Dispose() override;

private:
    Platform::CompositeDisposable _disposable;
    std::shared_ptr<IChatMessagesStream> _chatMessagesStream;
    std::shared_ptr<IMessagesRepository> _messagesRepository;
    std::shared_ptr<ILogger> _logger;
    Platform::CancellationTokenSource _cancellationTokenSource;
    bool _isReconnecting = false;
    bool _disposed = false;
};

} // namespace Companion
