#include "Chat/MessagesRepository.h"

#include "Platform/Async/Forget.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Log/Debug.h"
#include "TextureProvider/TextureProviderExtensions.h"
#include "Utils/StringExtension.h"

#include <algorithm>
#include <fmt/format.h>

namespace Companion {

MessagesRepository::MessagesRepository(std::shared_ptr<Client> client,
                                       std::shared_ptr<ITextureProvider> textureProvider,
                                       std::shared_ptr<ILogger> logger)
    : _client(std::move(client)), _textureProvider(std::move(textureProvider)), _logger(std::move(logger)) {}

Platform::Task<> MessagesRepository::StartAsync(Platform::CancellationToken token) {
    std::shared_ptr<MessagesRepository> keepAlive = shared_from_this();
    Platform::Task<int> counting = _client->GetUnreadCountAsync(token);
    int count = co_await counting;
    _cachedUnreadCount = count;
    // Live messages may have come in while the count was on its way.
    UpdateUnreadCount();
}

Platform::Task<bool> MessagesRepository::TryLoadMoreAsync(Platform::CancellationToken token) {
    std::shared_ptr<MessagesRepository> keepAlive = shared_from_this();
    if (!_currentCursor && _isFirstHistoryLoaded) {
        co_return false;
    }
    if (!_isFirstHistoryLoaded) {
        _shouldShowLoading.SetValue(true);
    }
    std::exception_ptr failure;
    try {
        Platform::Task<> loading = LoadMoreAsyncInternal(token);
        co_await loading;
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared on every path, so a failed first page leaves no spinner behind.
    _shouldShowLoading.SetValue(false);
    if (failure) {
        std::rethrow_exception(failure);
    }
    _lastReadIndex = LastIndex();
    co_return true;
}

Platform::Task<> MessagesRepository::LoadMoreAsyncInternal(Platform::CancellationToken token) {
    const std::optional<int> cursor = _currentCursor;
    Platform::Task<std::optional<ChatMessagePaginationSchema>> fetching =
        _client->GetChatHistoryAsync(cursor, HistoryPageSize, token);
    std::optional<ChatMessagePaginationSchema> page = co_await fetching;

    std::vector<Platform::Task<std::optional<MessageData>>> conversions;
    if (page) {
        conversions.reserve(page->Messages.size());
        for (const ChatMessageResponseSchema& item : page->Messages) {
            conversions.push_back(TryConvert(item, token));
        }
    }
    // The server sends a page newest first.
    std::reverse(conversions.begin(), conversions.end());
    Platform::Task<std::vector<std::optional<MessageData>>> converting =
        Platform::WhenAll(std::move(conversions));
    std::vector<std::optional<MessageData>> converted = co_await converting;

    std::vector<MessageData> messages;
    messages.reserve(converted.size());
    for (std::optional<MessageData>& message : converted) {
        if (message) {
            messages.push_back(std::move(*message));
        }
    }
    InsertInIdOrder(TakeNew(std::move(messages)));
    // Only now that the page is in does the cursor move on: a page that
    // failed is asked for again.
    if (!cursor) {
        _isFirstHistoryLoaded = true;
    }
    _currentCursor = page ? page->NextCursor : std::nullopt;
}

Platform::Task<> MessagesRepository::AddToEnd(ChatMessageResponseSchema schema,
                                              Platform::CancellationToken token, bool isUser) {
    std::shared_ptr<MessagesRepository> keepAlive = shared_from_this();
    Platform::Task<MessageData> converting = ConvertToMessageData(std::move(schema), false, true, token);
    MessageData message = co_await converting;
    int index = 0;
    if (std::optional<std::size_t> held = IndexOfId(message.ID)) {
        // Already shown (a page or the stream brought it first).
        if (!isUser) {
            co_return;
        }
        index = static_cast<int>(*held);
    } else {
        // Usually the newest; one that overtook an older one on the way
        // still goes to its place by id.
        const std::size_t place = InsertionIndex(message.ID);
        _heldIds.insert(message.ID);
        LogAdded(message.ID);
        _loadedMessages.Insert(place, std::move(message));
        index = static_cast<int>(place);
    }
    if (isUser) {
        _userSendedMessage.OnNext(index);
        _lastReadIndex = std::max(_lastReadIndex, index);
    }
    UpdateUnreadCount();
    Platform::Task<> reading = TryReadMessages(LastIndex(), token);
    co_await reading;
}

void MessagesRepository::LastSeenMessageUpdated(int itemIndex) {
    if (_logger && _logger->IsEnabled(LogLevel::Verbose)) {
        _logger->Verbose(fmt::format("Last seen message: {0}", itemIndex), nullptr, this);
    }
    if (itemIndex < 0) {
        return;
    }
    _lastSeenMessageId = itemIndex;
    Platform::Forget(TryReadMessages(LastIndex(), {}),
                     [](std::exception_ptr failure) { Platform::Debug::LogException(failure); });
}

Platform::Task<> MessagesRepository::TryReadMessages(int lastCollectionItemIndex,
                                                     Platform::CancellationToken token) {
    std::shared_ptr<MessagesRepository> keepAlive = shared_from_this();
    if (_lastReadIndex >= lastCollectionItemIndex || _lastSeenMessageId != lastCollectionItemIndex) {
        co_return;
    }
    if (!_readMessagesTaskLazy) {
        ++_readMessagesRun;
        _readMessagesTaskLazy = ReadMessagesAsync(token);
    }
    const int run = _readMessagesRun;
    Platform::Task<> reading = *_readMessagesTaskLazy;
    std::exception_ptr failure;
    try {
        co_await reading;
    } catch (...) {
        failure = std::current_exception();
    }
    if (run == _readMessagesRun) {
        _readMessagesTaskLazy.reset();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

Platform::Task<> MessagesRepository::ReadMessagesAsync(Platform::CancellationToken token) {
    std::shared_ptr<MessagesRepository> keepAlive = shared_from_this();
    Platform::Task<int> counting = _client->GetUnreadCountAsync(token);
    int count = co_await counting;
    _unreadCount.SetValue(count);
    if (count == 0 || _loadedMessages.Count() == 0) {
        co_return;
    }
    _logger->Debug("Has unread messages", nullptr, this);
    const int lastId = _loadedMessages[_loadedMessages.Count() - 1].ID;
    _lastReadIndex = LastIndex();
    _logger->Information("Reading messages", nullptr, this);
    Platform::Task<> marking = _client->ReadMessageAsync(lastId, token);
    co_await marking;
    _unreadCount.SetValue(LastIndex() - _lastReadIndex);
}

Platform::Task<> MessagesRepository::LoadMoreAfterReconnectAsync(Platform::CancellationToken token) {
    std::shared_ptr<MessagesRepository> keepAlive = shared_from_this();
    if (_loadedMessages.Count() == 0 && !_isFirstHistoryLoaded) {
        // Nothing shown yet: the first history page brings the newest
        // messages, so there is nothing to catch up with.
        co_return;
    }
    std::optional<int> newestId;
    if (_loadedMessages.Count() > 0) {
        newestId = _loadedMessages[_loadedMessages.Count() - 1].ID;
    }
    if (_logger->IsEnabled(LogLevel::Debug)) {
        _logger->Debug(fmt::format("Loading messages after reconnect from {0} id",
                                   newestId ? std::to_string(*newestId) : std::string()),
                       nullptr, this);
    }
    std::optional<int> cursor;
    try {
        while (!token.IsCancellationRequested()) {
            Platform::Task<std::optional<ChatMessagePaginationSchema>> fetching =
                _client->GetChatHistoryAsync(cursor, ResyncPageSize, token);
            std::optional<ChatMessagePaginationSchema> page = co_await fetching;
            cursor = page ? page->NextCursor : std::nullopt;

            std::vector<MessageData> kept;
            if (page) {
                for (const ChatMessageResponseSchema& item : page->Messages) {
                    Platform::Task<std::optional<MessageData>> converting = TryConvert(item, token);
                    std::optional<MessageData> message = co_await converting;
                    if (message && !_heldIds.contains(message->ID)) {
                        kept.push_back(std::move(*message));
                    }
                }
            }
            InsertInIdOrder(TakeNew(std::move(kept)));
            if (!cursor || (newestId && *cursor <= *newestId)) {
                break;
            }
        }
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation ends the catch-up normally; what it added stays.
    }
}

Platform::Task<MessageData> MessagesRepository::ConvertToMessageData(ChatMessageResponseSchema schema,
                                                                     bool freezeEndEdge,
                                                                     bool keepVelocityOnCountChange,
                                                                     Platform::CancellationToken token) {
    std::shared_ptr<MessagesRepository> keepAlive = shared_from_this();
    if (!schema.CreatedAt) {
        throw Platform::FormatException("The message has no creation time.");
    }
    MessageData message;
    message.CreatedAt = Platform::DateTime::ParseIso8601(*schema.CreatedAt).Ticks();
    message.MessageType = StringExtension::ToEMessageContentType(schema.MessageType);
    if (message.MessageType == EMessageContentType::Image) {
        std::exception_ptr failure;
        try {
            std::optional<Platform::Uri> url;
            if (schema.MediaUrl) {
                url = Platform::Uri(*schema.MediaUrl);
            }
            Platform::Task<std::shared_ptr<Platform::Sprite>> loading =
                TextureProviderExtensions::LoadSpriteAsync(_textureProvider.get(), url, {}, token);
            message.Image = co_await loading;
        } catch (const Platform::OperationCanceledException&) {
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // The text stays readable; only the picture is missing.
            _logger->Warning(fmt::format("The image of message {0} could not be loaded", schema.Id), failure,
                             this);
        }
    }
    message.ID = schema.Id;
    message.DeviceID = schema.DeviceId;
    message.ManagerID = schema.ManagerId;
    message.Sender = std::move(schema.Sender).value_or(std::string());
    message.Message = std::move(schema.Text).value_or(std::string());
    message.FreezeEndEdge = freezeEndEdge;
    message.KeepVelocityOnCountChange = keepVelocityOnCountChange;
    co_return message;
}

Platform::Task<std::optional<MessageData>> MessagesRepository::TryConvert(ChatMessageResponseSchema schema,
                                                                          Platform::CancellationToken token) {
    std::shared_ptr<MessagesRepository> keepAlive = shared_from_this();
    const int id = schema.Id;
    std::exception_ptr failure;
    std::optional<MessageData> message;
    try {
        Platform::Task<MessageData> converting = ConvertToMessageData(std::move(schema), true, true, token);
        MessageData converted = co_await converting;
        message = std::move(converted);
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        _logger->Warning(fmt::format("Message {0} was left out: it could not be read", id), failure, this);
    }
    co_return message;
}

std::vector<MessageData> MessagesRepository::TakeNew(std::vector<MessageData> messages) const {
    std::unordered_set<int> seen;
    std::vector<MessageData> fresh;
    fresh.reserve(messages.size());
    for (MessageData& message : messages) {
        if (!_heldIds.contains(message.ID) && seen.insert(message.ID).second) {
            fresh.push_back(std::move(message));
        }
    }
    return fresh;
}

void MessagesRepository::InsertMessages(std::size_t index, std::vector<MessageData> messages) {
    if (messages.empty()) {
        return;
    }
    for (const MessageData& message : messages) {
        _heldIds.insert(message.ID);
        LogAdded(message.ID);
    }
    _loadedMessages.InsertRange(index, std::move(messages));
}

std::size_t MessagesRepository::InsertionIndex(int id) const {
    // The list is in ascending id order: the first message with a larger id.
    std::size_t low = 0;
    std::size_t high = _loadedMessages.Count();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (_loadedMessages[middle].ID < id) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

void MessagesRepository::InsertInIdOrder(std::vector<MessageData> messages) {
    std::sort(messages.begin(), messages.end(),
              [](const MessageData& left, const MessageData& right) { return left.ID < right.ID; });
    std::size_t first = 0;
    while (first < messages.size()) {
        const std::size_t index = InsertionIndex(messages[first].ID);
        // Messages that fall between the same two held ones go in as one range.
        std::size_t last = first + 1;
        while (last < messages.size() &&
               (index == _loadedMessages.Count() || messages[last].ID < _loadedMessages[index].ID)) {
            ++last;
        }
        InsertMessages(index, std::vector<MessageData>(std::make_move_iterator(messages.begin() + first),
                                                       std::make_move_iterator(messages.begin() + last)));
        first = last;
    }
}

void MessagesRepository::LogAdded(int id) const {
    // Ids only, never texts: lets a soak run check that nothing was lost.
    if (_logger && _logger->IsEnabled(LogLevel::Verbose)) {
        _logger->Verbose(fmt::format("Message {0} added", id), nullptr, this);
    }
}

std::optional<std::size_t> MessagesRepository::IndexOfId(int id) const {
    if (!_heldIds.contains(id)) {
        return std::nullopt;
    }
    const std::size_t index = InsertionIndex(id);
    if (index < _loadedMessages.Count() && _loadedMessages[index].ID == id) {
        return index;
    }
    return std::nullopt;
}

void MessagesRepository::UpdateUnreadCount() {
    const int count = static_cast<int>(_loadedMessages.Count());
    _unreadCount.SetValue(_isFirstHistoryLoaded ? count - 1 - _lastReadIndex : _cachedUnreadCount + count);
}

} // namespace Companion
