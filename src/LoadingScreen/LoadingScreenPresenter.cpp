/*
 * Carries the failed state from model to view and Retry presses from view to model, through
 * subscriptions that last until _disposable is disposed.
 */
#include "LoadingScreen/LoadingScreenPresenter.h"

namespace Companion {

void LoadingScreenPresenter::Initialize() {
    ILoadingScreen* model = Model().get();
    model->IsLoadFailed()
        .Subscribe([this](const bool& isLoadFailed) {
            if (LoadingScreenView* view = View()) {
                view->SetLoadFailed(isLoadFailed);
            }
        })
        .AddTo(_disposable);
    if (Platform::Button* retry = View()->RetryButton()) {
        // Captures the bare model pointer, so the model must outlive this subscription.
        retry->OnClick().Subscribe([model](const Platform::Unit&) { model->Retry(); }).AddTo(_disposable);
    }
}

} // namespace Companion
