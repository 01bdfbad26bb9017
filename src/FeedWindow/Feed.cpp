#include "FeedWindow/Feed.h"

#include "Platform/Core/Exceptions.h"

#include <utility>

namespace Companion {

Feed::Feed(std::shared_ptr<INewsRepository> newsRepository) : _newsRepository(std::move(newsRepository)) {
    Platform::ThrowIfNull(_newsRepository, "newsRepository");
}

Platform::Observable<Platform::Unit> Feed::LoadMoreNewsObservable() const {
    // The scene has no root scroll view to report its end yet.
    return Platform::Observable<Platform::Unit>::Create(
        [](Platform::Observer<Platform::Unit>) { return Platform::Disposable(); });
}

} // namespace Companion
