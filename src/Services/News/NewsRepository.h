#pragma once

#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Server/Client.h"
#include "Services/News/INewsRepository.h"

#include <map>
#include <memory>
#include <optional>

namespace Companion {

class NewsRepository : public INewsRepository {
public:
    static constexpr int Limit = 3;

    using Inject = Platform::Dependencies<Client, ILogger>;

    NewsRepository(std::shared_ptr<Client> client, std::shared_ptr<ILogger> logger);

    const Platform::ObservableList<FeedSchema>& FeedData() const override { return _feedData; }
    Platform::Task<NewsContentData> LoadFeedContentAsync(int id, Platform::CancellationToken token) override;
    Platform::Task<bool> TryLoadMoreAsync(Platform::CancellationToken token) override;
    void Clear() override;

    // The offset of the next page; none once the feed has ended.
    std::optional<int> CurrentOffset() const { return _currentOffset; }

    // Converts a server record; throws FormatException for a missing or
    // unreadable "created_at".
    static NewsContentData ToNewsContentData(const NewsContentSchema& schema);

private:
    Platform::Task<> LoadMoreAsyncInternal(Platform::CancellationToken token);

    std::shared_ptr<Client> _client;
    std::shared_ptr<ILogger> _logger;
    std::map<int, NewsContentData> _newsContentDatas;
    Platform::ObservableList<FeedSchema> _feedData;
    std::optional<int> _currentOffset = 0;
};

} // namespace Companion
