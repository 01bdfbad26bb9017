#pragma once

#include "FeedWindow/FeedItemFactory.h"
#include "FeedWindow/FeedWindowView.h"
#include "FeedWindow/IFeed.h"
#include "Logger/ILogger.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/SynchronizedView.h"
#include "UI/Window/WindowPresenter.h"

#include <memory>

namespace Companion {

// One card per feed item, in list order, filtered by kind; reaching the
// end of the root scroll view loads the next page, one at a time. A failed
// page leaves the cards as they are and shows the failed look, whose button
// or the next end tries again.
class FeedPresenter : public WindowPresenter<IFeed, FeedWindowView> {
public:
    using Inject = Platform::Dependencies<FeedItemFactory, ILogger>;

    // Throws ArgumentNullException naming "feedItemFactory".
    FeedPresenter(std::shared_ptr<FeedItemFactory> feedItemFactory, std::shared_ptr<ILogger> logger);

    void Initialize() override;
    // Shows the cards of `type` (every card for All); cards made later
    // follow the same filter.
    void ChangeItems(EFeedItemType type);
    EFeedItemType Filter() const { return _filter; }

protected:
    void OnDispose() override;

private:
    enum class LoadTrigger { End, Retry };
    static Platform::Task<> LoadMoreAsync(std::shared_ptr<IFeed> model, std::shared_ptr<ILogger> logger,
                                          Platform::Ref<FeedWindowView> view, LoadTrigger trigger,
                                          Platform::CancellationToken token);
    Platform::Ref<FeedItem> MakeCard(const FeedSchema& schema);
    Platform::Task<> InitializeCardAsync(Platform::Ref<FeedItem> card, Platform::CancellationToken token);
    void ApplyFilter(FeedItem& card) const;

    Platform::CompositeDisposable _disposables;
    std::shared_ptr<FeedItemFactory> _feedItemFactory;
    std::shared_ptr<ILogger> _logger;
    std::unique_ptr<Platform::SynchronizedView<FeedSchema, Platform::Ref<FeedItem>>> _newsViews;
    Platform::CancellationTokenSource _cancellationTokenSource;
    EFeedItemType _filter = EFeedItemType::All;
};

} // namespace Companion
