#pragma once

#include "Chat/IMessagesRepository.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Server/Client.h"
#include "TextureProvider/ITextureProvider.h"

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace Companion {

// The chat's message store over the API client. Messages are recognised
// by their id: a page, a resynchronisation or a live message never adds an
// id the list already holds. A message whose image cannot be loaded keeps
// its text and has no image (a warning is logged); a history or resync item
// that cannot be converted at all is left out with a warning, so one bad
// item never drops a page. Main thread only. Must be owned by a
// std::shared_ptr (the container does): running operations keep it alive.
class MessagesRepository : public IMessagesRepository,
                           public std::enable_shared_from_this<MessagesRepository> {
public:
    static constexpr int HistoryPageSize = 15;
    static constexpr int ResyncPageSize = 10;

    using Inject = Platform::Dependencies<Client, ITextureProvider, ILogger>;

    // Null arguments are not rejected; the container supplies all three.
    MessagesRepository(std::shared_ptr<Client> client, std::shared_ptr<ITextureProvider> textureProvider,
                       std::shared_ptr<ILogger> logger);

    const Platform::ObservableList<MessageData>& LoadedMessages() const override { return _loadedMessages; }
    Platform::Observable<int> UserSendedMessage() const override { return _userSendedMessage; }
    Platform::ReadOnlyReactiveProperty<int> UnreadCount() const override { return _unreadCount.AsReadOnly(); }
    Platform::ReadOnlyReactiveProperty<bool> ShouldShowLoading() const override {
        return _shouldShowLoading.AsReadOnly();
    }

    Platform::Task<> StartAsync(Platform::CancellationToken token) override;
    Platform::Task<bool> TryLoadMoreAsync(Platform::CancellationToken token) override;
    Platform::Task<> LoadMoreAfterReconnectAsync(Platform::CancellationToken token) override;
    Platform::Task<> ReadMessagesAsync(Platform::CancellationToken token) override;
    Platform::Task<> AddToEnd(ChatMessageResponseSchema schema, Platform::CancellationToken token,
                              bool isUser) override;
    void LastSeenMessageUpdated(int itemIndex) override;

private:
    Platform::Task<> LoadMoreAsyncInternal(Platform::CancellationToken token);
    Platform::Task<> TryReadMessages(int lastCollectionItemIndex, Platform::CancellationToken token);
    Platform::Task<MessageData> ConvertToMessageData(ChatMessageResponseSchema schema, bool freezeEndEdge,
                                                     bool keepVelocityOnCountChange,
                                                     Platform::CancellationToken token);
    // As ConvertToMessageData; none, with a warning, for an item that cannot
    // be converted. Cancellation passes on.
    Platform::Task<std::optional<MessageData>> TryConvert(ChatMessageResponseSchema schema,
                                                          Platform::CancellationToken token);

    // Drops the messages whose id is held or repeated; the rest keep their order.
    std::vector<MessageData> TakeNew(std::vector<MessageData> messages) const;
    void InsertMessages(std::size_t index, std::vector<MessageData> messages);
    std::optional<std::size_t> IndexOfId(int id) const;
    // Where a message with `id` belongs in the list, kept in ascending id
    // (server) order whatever order messages arrive in.
    std::size_t InsertionIndex(int id) const;
    void InsertInIdOrder(std::vector<MessageData> messages);
    void LogAdded(int id) const;
    int LastIndex() const { return static_cast<int>(_loadedMessages.Count()) - 1; }
    void UpdateUnreadCount();

    std::shared_ptr<Client> _client;
    std::shared_ptr<ITextureProvider> _textureProvider;
    std::shared_ptr<ILogger> _logger;
    Platform::Subject<int> _userSendedMessage;
    Platform::ObservableList<MessageData> _loadedMessages;
    Platform::ReactiveProperty<int> _unreadCount{0};
    Platform::ReactiveProperty<bool> _shouldShowLoading{false};
    std::optional<int> _currentCursor;
    bool _isFirstHistoryLoaded = false;
    int _lastSeenMessageId = -1;
    int _lastReadIndex = -1;
    std::optional<Platform::Task<>> _readMessagesTaskLazy;
    // Tells the mark-as-read runs apart, so only the current one is cleared.
    int _readMessagesRun = 0;
    int _cachedUnreadCount = 0;
    std::unordered_set<int> _heldIds;
};

} // namespace Companion
