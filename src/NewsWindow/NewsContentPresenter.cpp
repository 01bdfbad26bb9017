/*
 * Connects the news model's streams to the page's setters, and the page's back button to the
 * model. The subscriptions share one disposable set that OnDispose releases, so the model stops
 * driving the page once the presenter is disposed.
 */
#include "NewsWindow/NewsContentPresenter.h"

#include "Platform/Reactive/SubscribeAwait.h"

namespace Companion {

void NewsContentPresenter::Initialize() {
    const std::shared_ptr<INewsContent>& model = Model();
    // The callbacks keep this Ref and ask it again at each delivery, because an item or flag may
    // arrive after the page object is destroyed.
    Platform::Ref<NewsContentWindow> view(View());
    // One fill at a time, in arrival order; the disposal cancels a running one.
    Platform::SubscribeAwait(
        model->Content(),
        [view](NewsContentData item, Platform::CancellationToken token) -> Platform::Task<> {
            if (NewsContentWindow* alive = view.Get()) {
                return alive->DataLoaded(std::move(item), std::move(token));
            }
            // With the page gone the item counts as handled, so the sequential queue moves on.
            return Platform::Task<>::CompletedTask();
        },
        Platform::AwaitOperation::Sequential)
        .AddTo(_disposables);
    model->IsLoading()
        .Subscribe([view](bool loading) {
            if (NewsContentWindow* alive = view.Get()) {
                alive->SetIsLoading(loading);
            }
        })
        .AddTo(_disposables);
    model->IsFailed()
        .Subscribe([view](bool failed) {
            if (NewsContentWindow* alive = view.Get()) {
                alive->SetIsFailed(failed);
            }
        })
        .AddTo(_disposables);
    view->BackButtonPressed()
        .Subscribe([model](Platform::Unit) { model->OnBackButtonPressed(); })
        .AddTo(_disposables);
}

} // namespace Companion
