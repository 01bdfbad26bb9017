/*
 * Drives the bonuses tab for one opening by tying the scene's model to the view. Initialize fills
 * the filter options, subscribes to the model and lets a synchronized view turn its bonuses into
 * cards through MakeCard. AfterShowAsync lets a chosen option filter the model once the first load
 * has ended. Subscriptions gather in _disposables and the card timers share one token source, so
 * OnDispose can stop both before it destroys the cards.
 */
#include "BonusesWindow/BonusesPresenter.h"

#include "Common/Extensions/TaskExtension.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Core/Exceptions.h"

namespace Companion {

BonusesPresenter::BonusesPresenter(std::shared_ptr<BonusItemFactory> bonusItemFactory,
                                   std::shared_ptr<ILogger> logger)
    : _bonusItemFactory(std::move(bonusItemFactory)), _logger(std::move(logger)) {
    Platform::ThrowIfNull(_bonusItemFactory, "bonusItemFactory");
    Platform::ThrowIfNull(_logger, "logger");
}

Platform::Ref<BonusItemView> BonusesPresenter::MakeCard(const BonusData& bonus) {
    BonusesView* view = View();
    Platform::RectTransform* content = view != nullptr ? view->Content() : nullptr;
    if (content == nullptr) {
        // An empty Ref marks a bonus that got no card, so the loops over the entries check Get()
        // before they touch one.
        return {};
    }
    BonusItemView* card = (*_bonusItemFactory)(bonus, *content);
    // Nobody awaits the timer, so its failures go to the logger. The shared token lets OnDispose
    // end the timers of all cards with one Cancel.
    TaskExtension::ForgetIgnoreOperationCancelledException(card->StartTimer(_tokenSource.Token()), _logger,
                                                           "Exception while counting timer: ", this);
    return Platform::Ref<BonusItemView>(card);
}

void BonusesPresenter::Initialize() {
    const std::shared_ptr<IBonusesWindow>& model = Model();
    Platform::Ref<BonusesView> view(View());
    // The capture copies the shared_ptr behind the reference, so the subscription keeps the model
    // alive. The view is used unchecked here: it must exist when Initialize runs.
    view->PlayButtonPressed()
        .Subscribe([model](Platform::Unit) { model->OnPlayButtonPressed(); })
        .AddTo(_disposables);
    _bonusSynchronizedViews =
        model->Promocodes().CreateView([this](const BonusData& bonus) { return MakeCard(bonus); });
    // The names the load added before this view came are offered too.
    for (const std::string& name : model->Filters()) {
        view->AddInDropdown(name);
    }
    model->Filters()
        .ObserveChanged()
        .Subscribe([view](const Platform::CollectionChangedEvent<std::string>& change) {
            BonusesView* alive = view.Get();
            // Changes other than additions leave the drop-down's rows as they are.
            if (alive == nullptr || change.Action != Platform::CollectionChangedAction::Add) {
                return;
            }
            for (const std::string& name : change.NewItems) {
                alive->AddInDropdown(name);
            }
        })
        .AddTo(_disposables);
    model->IsInitialized()
        .Subscribe([view](bool initialized) {
            if (BonusesView* alive = view.Get()) {
                alive->PostInitialize(initialized);
            }
        })
        .AddTo(_disposables);
    model->IsNoBonusActive()
        .Subscribe([view](bool empty) {
            if (BonusesView* alive = view.Get()) {
                alive->SetIsNoBonusesActive(empty);
            }
        })
        .AddTo(_disposables);
    // The entries hold Refs that don't own their cards, so a bonus leaving the list needs this
    // explicit Destroy or its card would stay under the content.
    _bonusSynchronizedViews->ObserveChanged()
        .Subscribe([](const Platform::SynchronizedViewChangedEvent<BonusData, Platform::Ref<BonusItemView>>&
                          change) {
            for (const auto& entry : change.OldEntries) {
                // A card whose countdown ended is gone already.
                if (BonusItemView* card = entry.View.Get();
                    card != nullptr && !card->GetGameObject().IsDestroyRequested()) {
                    Platform::Destroy(card->GetGameObject());
                }
            }
        })
        .AddTo(_disposables);
}

Platform::Task<> BonusesPresenter::AfterShowAsync(Platform::CancellationToken token) {
    const std::shared_ptr<IBonusesWindow> model = Model();
    Platform::Task<> loaded = Platform::WaitUntil([model] { return model->IsInitialized().Value(); }, token);
    co_await loaded;
    // Fetched after the wait, not before, as the view may go away while the coroutine is
    // suspended.
    BonusesView* view = View();
    if (view == nullptr) {
        co_return;
    }
    Platform::Ref<BonusesView> viewRef(view);
    view->SelectedOption()
        .Where([](const std::optional<std::string>& name) { return name.has_value(); })
        .Subscribe([model, viewRef](const std::optional<std::string>& name) {
            if (BonusesView* alive = viewRef.Get()) {
                alive->CloseDropdown();
            }
            // Where has let only names with a value through, so the dereference is valid. The
            // model is filtered even if the view is gone.
            model->Filter(*name);
        })
        .AddTo(_disposables);
}

void BonusesPresenter::OnDispose() {
    // Timers and subscriptions stop first, so neither reacts while the cards go. The entries are
    // walked before the synchronized view is disposed.
    _tokenSource.Cancel();
    _disposables.Dispose();
    // Still null if Initialize never ran.
    if (_bonusSynchronizedViews) {
        for (const auto& entry : *_bonusSynchronizedViews) {
            if (BonusItemView* card = entry.View.Get();
                card != nullptr && !card->GetGameObject().IsDestroyRequested()) {
                Platform::Destroy(card->GetGameObject());
            }
        }
        _bonusSynchronizedViews->Dispose();
    }
}

} // namespace Companion
