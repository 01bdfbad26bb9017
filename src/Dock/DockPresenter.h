/*
 * Keeps the highlighted tab in step with the model. A tap does not touch the item itself: it goes
 * to the model's ChangeScreen, and the highlight moves only when ActiveCategory publishes a new
 * value. Both subscriptions of every item live in one disposable, which ends them with the
 * opening.
 */
#pragma once

#include "Dock/DockView.h"
#include "Dock/IDock.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/SubscribeAwait.h"
#include "UI/Window/WindowPresenter.h"

#include <memory>

namespace Companion {

// Joins a dock model to its bar for one opening: each item follows the
// selected category (a new category cancels that item's running
// transition), and each tap goes to the model as its item's category.
// Main thread only.
template <class TDock, class TDockView> class DockPresenterOf : public WindowPresenter<TDock, TDockView> {
public:
    void Initialize() override {
        TDockView& view = *this->View();
        const std::shared_ptr<TDock>& model = this->Model();
        for (const auto& [category, item] : view.DockItems()) {
            if (item.Get() == nullptr) {
                continue;
            }
            // The current category arrives on subscribing, so the bar shows the right tab as soon
            // as it opens.
            Platform::SubscribeAwait(
                model->ActiveCategory(),
                [this, own = category](EDockCategory selected, Platform::CancellationToken token) {
                    return ChangeItemAsync(selected, own, std::move(token));
                },
                Platform::AwaitOperation::Switch)
                .AddTo(_disposable);
            item.Get()
                ->ClickObservable()
                .Subscribe(
                    [dock = model.get(), own = category](const Platform::Unit&) { dock->ChangeScreen(own); })
                .AddTo(_disposable);
        }
    }

protected:
    void OnDispose() override { _disposable.Dispose(); }

private:
    Platform::Task<> ChangeItemAsync(EDockCategory selected, EDockCategory own,
                                     Platform::CancellationToken token) {
        TDockView* view = this->View();
        DockItem* item = view != nullptr ? view->Item(own) : nullptr;
        // Only items whose state differs move. Going from Home to Chat, Home is deactivated and
        // Chat activated, while Bonuses compares false with false and completes at once.
        if (item == nullptr || item->IsSelected() == (selected == own)) {
            return Platform::Task<>::CompletedTask();
        }
        return selected == own ? view->ActivateItemAsync(own, std::move(token))
                               : view->DeactivateItemAsync(own, std::move(token));
    }

    Platform::CompositeDisposable _disposable;
};

class DockPresenter final : public DockPresenterOf<IDock, DockView> {};

} // namespace Companion
