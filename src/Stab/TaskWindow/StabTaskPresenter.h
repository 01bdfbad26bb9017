/*
 * Ties one shown task window to the shared store. Rows are filled from the model's list and then
 * follow it, while taps on the add button travel back to the model; both subscriptions end when
 * the presenter is disposed.
 */
#pragma once

#include "Platform/Reactive/CompositeDisposable.h"
#include "Stab/TaskWindow/ITaskModel.h"
#include "Stab/TaskWindow/StabTaskView.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

// For one opening: the list follows the store, the add button reaches it.
class StabTaskPresenter : public WindowPresenter<ITaskModel, StabTaskView> {
protected:
    Platform::Task<> AfterShowAsync(Platform::CancellationToken) override {
        if (TasksListView* list = View()->ListView()) {
            _disposables.Add(MirrorTasks(Model()->Tasks(), list->Data()));
        }
        // The model is captured itself, so the handler does not go through the presenter.
        _disposables.Add(View()->AddTaskPressed().Subscribe(
            [model = Model()](const Platform::Unit&) { model->AddTaskPressed(); }));
        return Platform::Task<>::CompletedTask();
    }
    void OnDispose() override { _disposables.Dispose(); }

private:
    Platform::CompositeDisposable _disposables;
};

} // namespace Companion
