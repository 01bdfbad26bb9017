/*
 * Fetches what the chat missed while its stream was down and then marks messages read. Initialize
 * ties the stream's signal to OnReconnect, whose two repository calls share one token, and Dispose
 * cuts the signal before cancelling that token.
 */
#include "Chat/ChatReconnectionHandler.h"

#include "Platform/Async/Forget.h"
#include "Platform/Log/Debug.h"

namespace Companion {

ChatReconnectionHandler::ChatReconnectionHandler(std::shared_ptr<IChatMessagesStream> chatMessagesStream,
                                                 std::shared_ptr<IMessagesRepository> messagesRepository,
                                                 std::shared_ptr<ILogger> logger)
    : _chatMessagesStream(std::move(chatMessagesStream)), _messagesRepository(std::move(messagesRepository)),
      _logger(std::move(logger)) {}

void ChatReconnectionHandler::Initialize() {
    _chatMessagesStream->ReconnectObservable()
        .Subscribe([this](const Platform::Unit&) {
            Platform::Forget(OnReconnect(),
                             [](std::exception_ptr failure) { Platform::Debug::LogException(failure); });
        })
        .AddTo(_disposable);
}

Platform::Task<> ChatReconnectionHandler::OnReconnect() {
    // The subscription captures a bare this, so without this pointer the handler could be
    // destroyed while the coroutine is suspended.
    std::shared_ptr<ChatReconnectionHandler> keepAlive = shared_from_this();
    if (_isReconnecting) {
        _logger->Warning("Messages sync process has already been started!", nullptr, this);
        co_return;
    }
    _isReconnecting = true;
    const Platform::CancellationToken token = _cancellationTokenSource.Token();
    // Kept until the flag is cleared; otherwise one failed run would leave every later
    // reconnection stopping at the warning above.
    std::exception_ptr failure;
    try {
        Platform::Task<> catchingUp = _messagesRepository->LoadMoreAfterReconnectAsync(token);
        co_await catchingUp;
        // Skipped when catching up throws, so nothing is marked read after a failed fetch.
        Platform::Task<> reading = _messagesRepository->ReadMessagesAsync(token);
        co_await reading;
    } catch (...) {
        failure = std::current_exception();
    }
    _isReconnecting = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void ChatReconnectionHandler::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    _disposable.Dispose();
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource.Dispose();
}

} // namespace Companion
