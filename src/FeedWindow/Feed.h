/*
 * Stands between the feed window and the news repository. Data and loading requests go straight to
 * the repository, the end-of-list signal comes from the scroll view, and the one stream of its own
 * carries a pressed card's id from OpenFeedContent to the subscribers.
 */
#pragma once

#include "FeedWindow/IFeed.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Services/News/INewsRepository.h"
#include "UI/Common/IScrollRectProvider.h"

#include <memory>

namespace Companion {

// The feed window's model (see IFeed). Main thread only.
class Feed : public IFeed, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<INewsRepository, IScrollRectProvider>;

    // Throws ArgumentNullException naming "newsRepository" or "scrollRectProvider".
    Feed(std::shared_ptr<INewsRepository> newsRepository,
         std::shared_ptr<IScrollRectProvider> scrollRectProvider);

    // A reference to the repository's own list, not a copy; the shared pointer held here keeps the
    // repository alive while this model exists.
    const Platform::ObservableList<FeedSchema>& FeedData() const override {
        return _newsRepository->FeedData();
    }
    Platform::Observable<int> OpenFeedContentObservable() const override { return _onOpenFeedContent; }
    Platform::Observable<Platform::Unit> LoadMoreNewsObservable() const override;

    void OpenFeedContent(int id) override { _onOpenFeedContent.OnNext(id); }
    Platform::Task<bool> TryLoadMoreFeed(Platform::CancellationToken token) override {
        return _newsRepository->TryLoadMoreAsync(token);
    }

    // End of the scene: completes the press stream.
    void Dispose() override { _onOpenFeedContent.Dispose(); }

private:
    std::shared_ptr<INewsRepository> _newsRepository;
    std::shared_ptr<IScrollRectProvider> _scrollRectProvider;
    // A subject stores nothing: an id sent with no subscriber is lost.
    Platform::Subject<int> _onOpenFeedContent;
};

} // namespace Companion
