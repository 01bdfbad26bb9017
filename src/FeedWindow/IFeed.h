#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ObservableList.h"
#include "Platform/Reactive/Unit.h"
#include "Server/FeedSchema.h"

namespace Companion {

// The model of the feed window, one for the scene. It keeps no list of its
// own: the items are the news repository's, so every opening shows every
// item loaded so far. Main thread only.
class IFeed {
public:
    virtual ~IFeed() = default;

    // The repository's feed items, in server order.
    virtual const Platform::ObservableList<FeedSchema>& FeedData() const = 0;
    // The identifier of each pressed card; no replay.
    virtual Platform::Observable<int> OpenFeedContentObservable() const = 0;
    // The end of the root scroll view the provider holds now.
    virtual Platform::Observable<Platform::Unit> LoadMoreNewsObservable() const = 0;

    virtual void OpenFeedContent(int id) = 0;
    // The next page through the repository: false once the feed has ended.
    virtual Platform::Task<bool> TryLoadMoreFeed(Platform::CancellationToken token) = 0;
};

} // namespace Companion
