/*
 * Routes one card's button presses to its model, and the model's open and close streams back to
 * its view. A press on the expand button reaches the view only through the model, which decides
 * between opening and closing. Nothing is wired until Initialize runs, and Dispose ends the
 * subscriptions made there.
 */
#include "BonusesWindow/BonusItem/BonusItemPresenter.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/SubscribeAwait.h"

namespace Companion {

BonusItemPresenter::BonusItemPresenter(std::shared_ptr<IBonusItemView> view,
                                       std::shared_ptr<IBonusItemModel> model)
    : _view(std::move(view)), _model(std::move(model)) {
    // Checks the members, since the parameters have been moved from by now.
    Platform::ThrowIfNull(_view, "view");
    Platform::ThrowIfNull(_model, "model");
}

void BonusItemPresenter::Initialize() {
    // The handlers capture raw pointers and keep nothing alive, so Dispose must come before the
    // view or model goes away.
    IBonusItemView* view = _view.get();
    IBonusItemModel* model = _model.get();
    view->OpenButtonClick()
        .Subscribe([model](Platform::Unit) { model->ChangeOpenState(); })
        .AddTo(_disposables);
    Platform::SubscribeAwait(view->CopyButtonClick(), [view, model](Platform::Unit,
                                                                    Platform::CancellationToken token) {
        model->Copy(view->Promocode());
        return view->PlayCopyAnimation(std::move(token));
    }).AddTo(_disposables);
    // Presses while a link is open are dropped, not replayed after it closes.
    Platform::SubscribeAwait(
        view->OpenRulesButtonClick(),
        [view, model](Platform::Unit, Platform::CancellationToken token) {
            return model->OpenUrlAsync(view->RulesURL(), std::move(token));
        },
        Platform::AwaitOperation::Drop)
        .AddTo(_disposables);
    // Drop here covers repeated presses of this button only; a press on the other link button is
    // turned away by the model.
    Platform::SubscribeAwait(
        view->ActivateButtonClick(),
        [view, model](Platform::Unit, Platform::CancellationToken token) {
            return model->OpenUrlAsync(view->ActivationURL(), std::move(token));
        },
        Platform::AwaitOperation::Drop)
        .AddTo(_disposables);
    Platform::SubscribeAwait(model->Open(), [view](Platform::Unit, Platform::CancellationToken token) {
        return view->OpenAsync(std::move(token));
    }).AddTo(_disposables);
    Platform::SubscribeAwait(model->Close(), [view](Platform::Unit, Platform::CancellationToken token) {
        return view->CloseAsync(std::move(token));
    }).AddTo(_disposables);
}

} // namespace Companion
