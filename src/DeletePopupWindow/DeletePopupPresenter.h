/*
 * Forwards button presses from the view to the model while one popup is open.
 */
#pragma once

#include "DeletePopupWindow/DeletePopupView.h"
#include "DeletePopupWindow/IDeletePopup.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

// For one opening: the popup's two buttons reach the model. Main thread only.
class DeletePopupPresenter : public WindowPresenter<IDeletePopup, DeletePopupView> {
public:
    // The view's Setup must have run before this, because its streams dereference the button
    // pointers.
    void Initialize() override {
        _disposables.Add(
            View()->OnDeleteAccountPressed().Subscribe([this](const Platform::Unit&) { Model()->Delete(); }));
        _disposables.Add(
            View()->OnCloseWindowPressed().Subscribe([this](const Platform::Unit&) { Model()->Close(); }));
    }

protected:
    // The handlers capture this presenter, so they have to be unsubscribed before it goes away;
    // the model lives on for the scene and may serve the next opening.
    void OnDispose() override { _disposables.Dispose(); }

private:
    Platform::CompositeDisposable _disposables;
};

} // namespace Companion
