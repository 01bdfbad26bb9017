/*
 * Turns presses of the play button into one browser run at a time. Initialize subscribes to the
 * presses, OpenPartnerAsync locks the button while the model's task runs, and Dispose drops the
 * subscription and cancels that run.
 */
#include "MainWindow/GreetingsZone/GreetingsZonePresenter.h"

#include "Platform/Async/Forget.h"
#include "Platform/Core/Exceptions.h"

namespace Companion {

GreetingsZonePresenter::GreetingsZonePresenter(std::shared_ptr<IGreetingsZoneView> view,
                                               std::shared_ptr<IGreetingsZoneModel> model)
    : _view(std::move(view)), _model(std::move(model)) {
    Platform::ThrowIfNull(_view, "view");
    Platform::ThrowIfNull(_model, "model");
}

void GreetingsZonePresenter::Initialize() {
    _view->PlayButtonPressed()
        .Subscribe([this](Platform::Unit) {
            if (!_isOpening) {
                Platform::Forget(OpenPartnerAsync());
            }
        })
        .AddTo(_compositeDisposable);
}

Platform::Task<> GreetingsZonePresenter::OpenPartnerAsync() {
    _isOpening = true;
    _view->SetPlayInteractable(false);
    // Kept as a local because the presenter may be gone after the wait. Its destructor cancels
    // through Dispose, so an uncancelled token means the members can still be touched.
    const Platform::CancellationToken token = _lifetime.Token();
    std::exception_ptr failure;
    try {
        Platform::Task<> open = _model->OpenPartner(_view->PartnerUrl(), token);
        co_await open;
    } catch (...) {
        // Held back so that the button is released before the failure goes on to the caller.
        failure = std::current_exception();
    }
    if (!token.IsCancellationRequested()) {
        _isOpening = false;
        _view->SetPlayInteractable(true);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void GreetingsZonePresenter::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    _compositeDisposable.Dispose();
    _lifetime.Cancel();
    _lifetime.Dispose();
}

} // namespace Companion
