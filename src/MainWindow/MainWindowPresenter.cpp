/*
 * Joins the model's streams to the view's setters, and the view's clicks back to the model.
 * Initialize makes the subscriptions and keeps them in _disposables, which OnDispose ends.
 * Callbacks that touch the view hold it through a Ref and test it first, since a stream may fire
 * after the view is gone.
 */
#include "MainWindow/MainWindowPresenter.h"

#include "Platform/Reactive/SubscribeAwait.h"

namespace Companion {

namespace {

// The play group shows when the greeting ends, however it ends.
Platform::Task<> PlayGreeting(std::shared_ptr<IMainWindow> model, Platform::Ref<MainWindowView> view,
                              Platform::CancellationToken token) {
    // Kept and rethrown later, so the step after the catch runs on success, failure and
    // cancellation alike.
    std::exception_ptr failure;
    try {
        if (view) {
            Platform::Task<> greeting = view->StartGreetingsZoneAnimation(token);
            co_await greeting;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Reaches the view through the IsPartnerEnable subscription, which calls ResetOpacity(true).
    model->ChangePartnerVisibility(true);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace

void MainWindowPresenter::Initialize() {
    const std::shared_ptr<IMainWindow> model = Model();
    MainWindowView* view = View();
    const Platform::Ref<MainWindowView> viewRef(view);

    view->OpenFAQObservable().Subscribe([model](Platform::Unit) { model->OpenFAQ(); }).AddTo(_disposables);
    Platform::SubscribeAwait(
        model->StartGreetingsAnimation(),
        [model, viewRef](Platform::Unit, Platform::CancellationToken token) {
            // Both go by value into the coroutine's frame, so they stay valid across its co_await.
            return PlayGreeting(model, viewRef, token);
        },
        Platform::AwaitOperation::Sequential)
        .AddTo(_disposables);
    model->IsPartnerEnable()
        .Subscribe([viewRef](bool visible) {
            if (viewRef) {
                viewRef->ResetOpacity(visible);
            }
        })
        .AddTo(_disposables);
    model->PartnerData()
        .Subscribe([viewRef](const PartnerData& partner) {
            if (viewRef) {
                viewRef->SetPartnerURL(partner.Url);
                viewRef->SetPartnerLogo(partner.Logo);
                viewRef->SetPartnerTextLogo(partner.TextLogo);
                viewRef->SetAccentColor(partner.AccentColor);
            }
        })
        .AddTo(_disposables);
    model->Username()
        .Subscribe([viewRef](const std::string& name) {
            if (viewRef) {
                viewRef->SetUsername(name);
            }
        })
        .AddTo(_disposables);
    // The cards are read once, here; one added to the pager later would have no subscription.
    for (FeatureItemView* item : view->FeatureItems()) {
        item->FeatureButtonPressed()
            .Subscribe([model](EFeatureType feature) { model->OpenFeature(feature); })
            .AddTo(_disposables);
    }
}

} // namespace Companion
