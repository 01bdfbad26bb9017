#pragma once

#include "Chat/IChat.h"
#include "Chat/IChatMessagesStream.h"
#include "Chat/IMessagesRepository.h"
#include "Db/ChatParameters/IChatParameters.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Server/Client.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace Companion {

// The chat window's model (see IChat). Texts are posted one at a time in
// the order they were sent; the manager card is polled every
// ManagerStatusRequestDelayMinutes of scaled frame time while an opening
// lasts. Main thread only. Must be owned by a std::shared_ptr (the
// container does): running work keeps it alive.
class Chat : public IChat, public Platform::IDisposable, public std::enable_shared_from_this<Chat> {
public:
    using Inject =
        Platform::Dependencies<Client, IMessagesRepository, IChatMessagesStream, IChatParameters, ILogger>;

    // Throws ArgumentNullException naming "messagesRepository" or "logger".
    Chat(std::shared_ptr<Client> client, std::shared_ptr<IMessagesRepository> messagesRepository,
         std::shared_ptr<IChatMessagesStream> chatMessagesStream,
         std::shared_ptr<IChatParameters> chatParameters, std::shared_ptr<ILogger> logger);
    ~Chat() override;
    Chat(const Chat&) = delete;
    Chat& operator=(const Chat&) = delete;

    const Platform::ObservableList<MessageData>& Messages() const override {
        return _messagesRepository->LoadedMessages();
    }
    Platform::ReadOnlyReactiveProperty<std::optional<Companion::ManagerData>> ManagerData() const override {
        return _managerData.AsReadOnly();
    }
    Platform::ReadOnlyReactiveProperty<bool> ShouldShowLoading() const override {
        return _messagesRepository->ShouldShowLoading();
    }
    Platform::Observable<int> UserSendedMessage() const override {
        return _messagesRepository->UserSendedMessage();
    }
    Platform::Observable<int> MoveChatObservable() const override { return _moveChatCommand; }
    Platform::Observable<bool> ChangeQuickMessagePanelVisibilityObservable() const override {
        return _changeQuickMessagePanelVisibilityCommand;
    }
    Platform::ReadOnlyReactiveProperty<int> UnreadCount() const { return _messagesRepository->UnreadCount(); }

    void Start() override;
    void Close() override;
    Platform::Task<> MoveChat(bool isMoveUpwards) override;
    Platform::Task<bool> TryLoadHistory(Platform::CancellationToken token) override;
    void LastVisibleItemUpdated(int itemIndex) override;
    Platform::Task<> SendMessage(std::string viewMessage, Platform::CancellationToken token) override;

    // End of the scene: ends the poll and the model's streams.
    void Dispose() override;

private:
    Platform::Task<> UpdateManagerStatusAsync(Platform::CancellationToken token);
    // The keyboard's height from the device layer; 0 where there is none.
    int CalculateKeyboardSize() const;
    Platform::Task<> HandleMessagesQueueAsync(Platform::CancellationToken token);
    Platform::Task<> SendMessageInternal(std::string message, Platform::CancellationToken token);

    std::deque<std::string> _messagesQueue;
    std::shared_ptr<IChatMessagesStream> _chatMessagesStream;
    std::shared_ptr<IChatParameters> _chatParameters;
    std::shared_ptr<IMessagesRepository> _messagesRepository;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<Client> _client;
    Platform::Subject<int> _moveChatCommand;
    Platform::Subject<bool> _changeQuickMessagePanelVisibilityCommand;
    Platform::ReactiveProperty<std::optional<Companion::ManagerData>> _managerData{
        std::nullopt, Platform::ReactivePropertyMode::ForceNotify};
    std::optional<Platform::Task<>> _handleMessagesQueueTask;
    // Tells the sender runs apart, so only the current one is cleared.
    int _handleMessagesQueueRun = 0;
    std::optional<Platform::CancellationTokenSource> _cancellationTokenSource;
    std::optional<int> _keyboardSize;
    bool _disposed = false;
};

} // namespace Companion
