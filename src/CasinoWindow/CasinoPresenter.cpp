/*
 * Keeps a card object in the window for each entry of the model's list. Initialize creates a
 * synchronized view that calls MakeCard for its entries, and its change handler passes outgoing
 * cards to DestroyCard. OnDispose ends what is still subscribed when the window's opening is over.
 */
#include "CasinoWindow/CasinoPresenter.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/SubscribeAwait.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

CasinoPresenter::CasinoPresenter(std::shared_ptr<CasinoItemFactory> casinoItemFactory)
    : _casinoItemFactory(std::move(casinoItemFactory)) {
    Platform::ThrowIfNull(_casinoItemFactory, "casinoItemFactory");
}

// Without a view or content root the result is an empty card, with neither item nor subscription.
// DestroyCard and OnDispose therefore test for both before using them.
CasinoPresenter::Card CasinoPresenter::MakeCard(const CasinoItemData& data) {
    Card card;
    Platform::RectTransform* root = View() != nullptr ? View()->ContentRoot() : nullptr;
    if (root == nullptr) {
        return card;
    }
    CasinoItem* item = (*_casinoItemFactory)(data, *root);
    card.Item = Platform::Ref<CasinoItem>(item);
    // One link at a time, presses while it is open dropped; ended with the
    // card or the presenter.
    const std::shared_ptr<ICasino>& model = Model();
    // The lambda holds its own shared_ptr to the model and no pointer to the presenter, so an
    // opening link depends only on the model.
    card.Subscription = std::make_shared<Platform::Disposable>(Platform::SubscribeAwait(
        item->PlayButtonPressed(),
        [model](std::string url, Platform::CancellationToken token) { return model->OpenLink(url, token); },
        Platform::AwaitOperation::Drop));
    return card;
}

// The subscription ends before the object is destroyed, so no press can start a link from a card
// that is going away.
void CasinoPresenter::DestroyCard(const Card& card) {
    if (card.Subscription) {
        card.Subscription->Dispose();
    }
    if (CasinoItem* item = card.Item.Get()) {
        Platform::Destroy(item->GetGameObject());
    }
}

void CasinoPresenter::Initialize() {
    _casinoItemViews =
        Model()->CasinoItems().CreateView([this](const CasinoItemData& data) { return MakeCard(data); });
    _casinoItemViews->ObserveChanged()
        .Subscribe([](const Platform::SynchronizedViewChangedEvent<CasinoItemData, Card>& change) {
            // Only these actions take cards out. New ones need nothing here, as MakeCard has made
            // them for the view.
            if (change.Action == Platform::CollectionChangedAction::Reset ||
                change.Action == Platform::CollectionChangedAction::Remove ||
                change.Action == Platform::CollectionChangedAction::Replace) {
                for (const auto& entry : change.OldEntries) {
                    DestroyCard(entry.View);
                }
            }
        })
        .AddTo(_disposables);
}

// The change handler is removed first, so DestroyCard cannot run from it during the teardown. The
// view is null if Initialize never ran.
void CasinoPresenter::OnDispose() {
    _disposables.Dispose();
    if (_casinoItemViews) {
        // The card objects go with the view; their link subscriptions end now.
        for (const auto& entry : *_casinoItemViews) {
            if (entry.View.Subscription) {
                entry.View.Subscription->Dispose();
            }
        }
        _casinoItemViews->Dispose();
    }
}

} // namespace Companion
