/*
 * Pages through the news feed and fetches the contents of single items, keeping both in memory.
 * TryLoadMoreAsync checks `_currentOffset` and leaves the request to LoadMoreAsyncInternal, which
 * appends the page to `_feedData` and moves the offset; an empty page clears the offset and so
 * ends the feed. LoadFeedContentAsync answers from `_newsContentDatas` first, and otherwise
 * converts the server's record and caches it by id.
 */
#include "Services/News/NewsRepository.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Core/DateTime.h"
#include "Platform/Core/Exceptions.h"
#include "Utils/StringExtension.h"

namespace Companion {

NewsRepository::NewsRepository(std::shared_ptr<Client> client, std::shared_ptr<ILogger> logger)
    : _client(std::move(client)), _logger(std::move(logger)) {}

NewsContentData NewsRepository::ToNewsContentData(const NewsContentSchema& schema) {
    // The publication time has no fallback, unlike the title, description, image address and text,
    // which become empty strings when missing.
    if (!schema.CreatedAt) {
        throw Platform::FormatException("The news item has no publication time.");
    }
    NewsContentData data;
    data.Id = schema.Id;
    data.Title = schema.Title.value_or("");
    data.ShortDescription = schema.Description.value_or("");
    data.SpriteUrl = schema.ImageUrl.value_or("");
    data.CreatedAt = Platform::DateTime::ParseIso8601(*schema.CreatedAt).Ticks();
    data.Text = schema.Content.value_or("");
    data.Type = StringExtension::ToEFeedItemType(schema.Type);
    return data;
}

Platform::Task<NewsContentData> NewsRepository::LoadFeedContentAsync(int id,
                                                                     Platform::CancellationToken token) {
    if (auto cached = _newsContentDatas.find(id); cached != _newsContentDatas.end()) {
        co_return cached->second;
    }
    Platform::Task<std::optional<NewsContentSchema>> request = _client->GetNewsContent(id, token);
    std::optional<NewsContentSchema> reply = co_await request;
    if (!reply) {
        throw Platform::InvalidDataException("The server sent no content for the news item.");
    }
    NewsContentData data = ToNewsContentData(*reply);
    // A concurrent load of the same id may have cached it meanwhile; the
    // first entry stays.
    auto [entry, added] = _newsContentDatas.emplace(id, std::move(data));
    static_cast<void>(added);
    // Read back from the map, since `data` was not stored if the id was already there.
    co_return entry->second;
}

Platform::Task<bool> NewsRepository::TryLoadMoreAsync(Platform::CancellationToken token) {
    if (!_currentOffset) {
        co_return false;
    }
    if (_logger->IsEnabled(LogLevel::Debug)) {
        _logger->Debug("Loading more news");
    }
    Platform::Task<> page = LoadMoreAsyncInternal(token);
    co_await page;
    // True means that a page was asked for, not that items came: the empty page that ends the feed
    // also gives true, and the call after it gives false.
    co_return true;
}

Platform::Task<> NewsRepository::LoadMoreAsyncInternal(Platform::CancellationToken token) {
    const int offset = *_currentOffset;
    Platform::Task<std::optional<std::vector<FeedSchema>>> request =
        _client->GetNewsAsync(Limit, offset, token);
    std::optional<std::vector<FeedSchema>> items = co_await request;
    if (!items) {
        // An empty reply is not an empty page: the same page is asked again.
        throw Platform::InvalidDataException("The server sent no news page.");
    }
    if (items->empty()) {
        _currentOffset.reset();
        co_return;
    }
    // Advances by the items received, not by Limit: after a page of 3 and one of 2 the next
    // request starts at 5. The size must be read before the vector is moved from.
    _currentOffset = offset + static_cast<int>(items->size());
    _feedData.AddRange(std::move(*items));
    // Views bound to the list have laid the new items out when the caller
    // resumes.
    Platform::Task<> frameEnd = Platform::EndOfFrame(token);
    co_await frameEnd;
}

void NewsRepository::Clear() {
    _currentOffset = 0;
    _feedData.Clear();
    _newsContentDatas.clear();
}

} // namespace Companion
