/*
 * Subscribes to the view's three streams and keeps each subscription in _disposables, because the
 * lambdas capture this and must stop being called once OnDispose has run.
 */
#include "GreetingsWindow/GreetingsWindowPresenter.h"

namespace Companion {

void GreetingsWindowPresenter::Initialize() {
    _disposables.Add(View()->ScanButtonClicked().Subscribe(
        [this](const Platform::Unit&) { Model()->OnScanButtonPressed(); }));
    _disposables.Add(
        View()->OpenPolicyClicked().Subscribe([this](const Platform::Unit&) { Model()->OpenPolicy(); }));
    _disposables.Add(View()->SnappedItemIndex().Subscribe([this](int index) {
        if (GreetingsWindowView* view = View()) {
            view->ChangeEnvironment(index);
        }
    }));
}

} // namespace Companion
