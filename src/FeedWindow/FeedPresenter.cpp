/*
 * Keeps one card for each item of the model's list and joins the cards, the filter buttons and the
 * paging to the model. Initialize creates a synchronized view whose factory, MakeCard, builds a
 * card and starts its asynchronous fill; cards of removed or reset entries are destroyed.
 * ChangeItems stores the filter and applies it to the existing cards, while InitializeCardAsync
 * applies the stored filter to a card as its kind becomes known. OnDispose cancels the fills
 * before it drops the subscriptions and the view.
 */
#include "FeedWindow/FeedPresenter.h"

#include "Common/Extensions/TaskExtension.h"
#include "Platform/Reactive/SubscribeAwait.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

namespace {

// The ref is empty for an item whose card could not be made, so there may be nothing to destroy.
void DestroyCard(const Platform::Ref<FeedItem>& card) {
    if (card) {
        Platform::Destroy(card->GetGameObject());
    }
}

} // namespace

FeedPresenter::FeedPresenter(std::shared_ptr<FeedItemFactory> feedItemFactory,
                             std::shared_ptr<ILogger> logger)
    : _feedItemFactory(std::move(feedItemFactory)), _logger(std::move(logger)) {
    // Both a null pointer and an empty function are refused, because MakeCard calls the factory
    // without a check.
    if (!_feedItemFactory || !*_feedItemFactory) {
        throw Platform::ArgumentNullException("feedItemFactory");
    }
}

void FeedPresenter::Initialize() {
    // The source is renewed before the view is created, because MakeCard passes its token to each
    // card's fill.
    _cancellationTokenSource = Platform::CancellationTokenSource();
    _newsViews =
        Model()->FeedData().CreateView([this](const FeedSchema& schema) { return MakeCard(schema); });
    _newsViews->ObserveChanged()
        .Subscribe(
            [](const Platform::SynchronizedViewChangedEvent<FeedSchema, Platform::Ref<FeedItem>>& change) {
                if (change.Action == Platform::CollectionChangedAction::Remove ||
                    change.Action == Platform::CollectionChangedAction::Reset) {
                    for (const auto& entry : change.OldEntries) {
                        DestroyCard(entry.View);
                    }
                }
            })
        .AddTo(_disposables);
    // The load callback holds the model, logger and view itself instead of the presenter, so a
    // load still running does not depend on the presenter's members.
    const std::shared_ptr<IFeed> model = Model();
    const std::shared_ptr<ILogger> logger = _logger;
    const Platform::Ref<FeedWindowView> view(View());
    // Ends of the scroll view and presses on the failed look, one load at a time.
    Platform::Observable<LoadTrigger> triggers = Platform::Merge<LoadTrigger>(
        {model->LoadMoreNewsObservable().Select([](Platform::Unit) { return LoadTrigger::End; }),
         View()->RetryPressed().Select([](Platform::Unit) { return LoadTrigger::Retry; })});
    Platform::SubscribeAwait(
        std::move(triggers),
        [model, logger, view](LoadTrigger trigger, Platform::CancellationToken token) {
            return LoadMoreAsync(model, logger, view, trigger, token);
        },
        Platform::AwaitOperation::Sequential)
        .AddTo(_disposables);
    for (const auto& [kind, button] : View()->NavigationItems()) {
        if (button) {
            button->OnClick()
                .Subscribe([this, kind = kind](Platform::Unit) { ChangeItems(kind); })
                .AddTo(_disposables);
        }
    }
    View()->SetSelected(_filter);
}

Platform::Task<> FeedPresenter::LoadMoreAsync(std::shared_ptr<IFeed> model, std::shared_ptr<ILogger> logger,
                                              Platform::Ref<FeedWindowView> view, LoadTrigger trigger,
                                              Platform::CancellationToken token) {
    // A press queued behind the load that got the page asks for nothing more.
    if (trigger == LoadTrigger::Retry && !(view && view->IsLoadFailed())) {
        co_return;
    }
    std::exception_ptr failure;
    try {
        Platform::Task<bool> load = model->TryLoadMoreFeed(token);
        // The result is dropped: false, the end of the feed, counts as success and clears the
        // failed look just as a loaded page does.
        co_await load;
    } catch (...) {
        failure = std::current_exception();
    }
    // A cancelled load tells nothing about the page, so it is not logged and the failed look stays
    // as it was.
    if (failure && Platform::Detail::IsCanceledException(failure)) {
        co_return;
    }
    if (failure) {
        logger->Warning("Failed to load more feed", failure);
    }
    // The window may have gone during the wait, so the ref is tested again.
    if (view) {
        view->SetLoadFailed(failure != nullptr);
    }
}

Platform::Ref<FeedItem> FeedPresenter::MakeCard(const FeedSchema& schema) {
    FeedWindowView* view = View();
    // An empty ref keeps the item's place in the view without a card; DestroyCard and ChangeItems
    // both skip such entries.
    if (view == nullptr || view->ContentRoot() == nullptr) {
        return {};
    }
    FeedItem* card = nullptr;
    // A throwing factory costs only this one card: the error is logged and does not escape into
    // the list's view.
    try {
        card = &(*_feedItemFactory)(schema, view->ContentRoot()->GetGameObject());
    } catch (...) {
        _logger->Error("Exception while initializing feed item", std::current_exception(), this);
        return {};
    }
    const std::shared_ptr<IFeed> model = Model();
    card->OpenItemContent()
        .Subscribe([model](int id) { model->OpenFeedContent(id); })
        .AddTo(card->GetCancellationTokenOnDestroy());
    // The fill is not awaited, so the entry gets its card at once; InitializeCardAsync rethrows a
    // failure so that it is logged here.
    TaskExtension::ForgetIgnoreOperationCancelledException(
        InitializeCardAsync(Platform::Ref<FeedItem>(card), _cancellationTokenSource.Token()), _logger,
        "Exception while initializing feed item", this);
    return Platform::Ref<FeedItem>(card);
}

Platform::Task<> FeedPresenter::InitializeCardAsync(Platform::Ref<FeedItem> card,
                                                    Platform::CancellationToken token) {
    std::exception_ptr failure;
    try {
        Platform::Task<> initialization = card->InitializeAsync(token);
        // The card knows its kind once it has read its item, before its picture.
        ApplyFilter(*card);
        // Waiting only after the filter has been applied lets a card of another kind be hidden
        // while its picture still loads.
        co_await initialization;
    } catch (...) {
        failure = std::current_exception();
    }
    // A card that got as far as its kind takes part in the filter and the bar.
    if (card && card->IsIdentified() && !token.IsCancellationRequested()) {
        ApplyFilter(*card);
        if (!failure) {
            if (FeedWindowView* view = View()) {
                view->UpdateNavBar(card->Type());
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// A card's type starts as None, which is also the kind of the "Other" chip, so the type alone is
// not enough: a card without an identifier shows only under All.
void FeedPresenter::ApplyFilter(FeedItem& card) const {
    card.GetGameObject().SetActive(_filter == EFeedItemType::All ||
                                   (card.IsIdentified() && card.Type() == _filter));
}

void FeedPresenter::ChangeItems(EFeedItemType type) {
    // Stored first, because ApplyFilter reads it; before Initialize there are no cards and only
    // the stored filter changes.
    _filter = type;
    if (FeedWindowView* view = View()) {
        view->SetSelected(type);
    }
    if (!_newsViews) {
        return;
    }
    for (const auto& entry : *_newsViews) {
        if (entry.View) {
            ApplyFilter(*entry.View);
        }
    }
}

void FeedPresenter::OnDispose() {
    // Cancelling comes first so that a fill resuming later leaves the filter and the bar alone;
    // InitializeCardAsync tests the token after its wait.
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource.Dispose();
    _disposables.Dispose();
    if (_newsViews) {
        _newsViews->Dispose();
    }
}

} // namespace Companion
