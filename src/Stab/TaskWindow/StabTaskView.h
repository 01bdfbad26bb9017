/*
 * Holds the task window's add button and row list, and gets the list ready before the window is
 * shown. Setup must run before AddTaskPressed, which uses the button directly; ListView may return
 * null, so its callers check.
 */
#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Stab/TaskWindow/TasksListView.h"
#include "UI/Window/FadeWindowView.h"

namespace Companion {

// The task list with its add button. Built by the "StabTaskView" builder.
class StabTaskView : public FadeWindowView {
public:
    void Setup(Platform::Button* addTaskButton, TasksListView* tasksListView) {
        _addTaskButton = addTaskButton;
        _tasksListView = tasksListView;
    }

    Platform::Observable<Platform::Unit> AddTaskPressed() const { return _addTaskButton->OnClick(); }
    TasksListView* ListView() const { return _tasksListView.Get(); }

protected:
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) override {
        // Init runs once even if the window is shown again, and it comes before the base call so
        // that the list is ready when showing starts.
        if (TasksListView* list = _tasksListView.Get(); list != nullptr && !list->IsInitialized()) {
            list->Init();
        }
        return FadeWindowView::ShowInternalAsync(cancellationToken);
    }

private:
    Platform::Ref<Platform::Button> _addTaskButton;
    Platform::Ref<TasksListView> _tasksListView;
};

} // namespace Companion
