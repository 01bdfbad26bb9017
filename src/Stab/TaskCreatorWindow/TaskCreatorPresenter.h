/*
 * Forwards the creator window's two buttons to the model. Initialize makes the subscriptions, and
 * OnDispose drops them together through the composite.
 */
#pragma once

#include "Platform/Reactive/CompositeDisposable.h"
#include "Stab/TaskCreatorWindow/ITaskCreator.h"
#include "Stab/TaskCreatorWindow/TaskCreatorView.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

class TaskCreatorPresenter : public WindowPresenter<ITaskCreator, TaskCreatorView> {
public:
    void Initialize() override;

protected:
    void OnDispose() override { _disposables.Dispose(); }

private:
    Platform::CompositeDisposable _disposables;
};

} // namespace Companion
