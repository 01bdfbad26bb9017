#pragma once

// The paged news feed and the content cache of single news items, between
// the server client and the feed and news windows. Main thread only.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/ObservableList.h"
#include "Server/FeedSchema.h"
#include "Utils/Data/NewsContentData.h"

namespace Companion {

class INewsRepository {
public:
    virtual ~INewsRepository() = default;

    // Every feed item loaded so far, in server order; pages are appended.
    virtual const Platform::ObservableList<FeedSchema>& FeedData() const = 0;
    // The content of one news item, from the cache or the server. A failed
    // request, an empty reply or an unreadable date fail the task and cache
    // nothing.
    virtual Platform::Task<NewsContentData> LoadFeedContentAsync(int id,
                                                                 Platform::CancellationToken token) = 0;
    // Loads the next page: false (and no request) once the feed has ended,
    // true after a page request, an empty one included. A failure leaves
    // the paging as it was, so the next call asks for the same page.
    virtual Platform::Task<bool> TryLoadMoreAsync(Platform::CancellationToken token) = 0;
    // Forgets the feed and the cache; paging starts at offset 0 again.
    virtual void Clear() = 0;
};

} // namespace Companion
