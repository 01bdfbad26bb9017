/*
 * Checks the feed model's dependencies and finds the stream that asks for more news. The scroll
 * view is looked up at each call, so a stream belongs to the scroll view present at that moment.
 */
#include "FeedWindow/Feed.h"

#include "Platform/Core/Exceptions.h"
#include "UI/Common/FastScrollRect.h"

#include <utility>

namespace Companion {

Feed::Feed(std::shared_ptr<INewsRepository> newsRepository,
           std::shared_ptr<IScrollRectProvider> scrollRectProvider)
    : _newsRepository(std::move(newsRepository)), _scrollRectProvider(std::move(scrollRectProvider)) {
    // The members are checked because the parameters have been moved from.
    Platform::ThrowIfNull(_newsRepository, "newsRepository");
    Platform::ThrowIfNull(_scrollRectProvider, "scrollRectProvider");
}

Platform::Observable<Platform::Unit> Feed::LoadMoreNewsObservable() const {
    if (FastScrollRect* scrollRect = _scrollRectProvider->ScrollRect()) {
        return scrollRect->AtEndObservable();
    }
    // The scroll view is gone with its scene: nothing will reach its end.
    return Platform::Observable<Platform::Unit>::Create(
        [](Platform::Observer<Platform::Unit>) { return Platform::Disposable(); });
}

} // namespace Companion
