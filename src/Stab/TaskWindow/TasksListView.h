#pragma once

#include "Common/RecyclingList/ListDataHelper.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Container/ScopeOwner.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/ObservableList.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/UI/RecyclingListView.h"
#include "Stab/TaskWindow/TaskItem.h"

#include <memory>

namespace Companion {

// The views of one task row.
class TasksViewsHolder : public Platform::RecyclingListViewsHolder {
public:
    std::shared_ptr<TaskData> TargetData;
    TaskItem* TaskView = nullptr;

protected:
    void CollectViews() override;
};

// The recycling list of task rows (the task list's and the home's).
class TasksListView : public Platform::RecyclingListAdapter<TasksViewsHolder> {
public:
    ListDataHelper<std::shared_ptr<TaskData>>& Data();
    Platform::Observable<TasksViewsHolder*> ViewUpdateRequested() const { return _viewUpdateRequested; }

protected:
    std::unique_ptr<TasksViewsHolder> CreateViewsHolder(int itemIndex) override;
    void UpdateViewsHolder(TasksViewsHolder& holder) override;

private:
    Platform::Subject<TasksViewsHolder*> _viewUpdateRequested;
    std::unique_ptr<ListDataHelper<std::shared_ptr<TaskData>>> _data;
};

// Binds each row the list asks for; the entry point of a task list's scope.
class TasksListHandler : public Platform::IInitializable, public Platform::IDisposable {
public:
    explicit TasksListHandler(TasksListView* view);
    void Initialize() override;
    void Dispose() override { _disposable.Dispose(); }

private:
    Platform::Ref<TasksListView> _view;
    Platform::Disposable _disposable;
};

// The child scope on a view holding a task list.
class TaskWindowScope : public Platform::Component, public Platform::ScopeOwner {
public:
    void Setup(TasksListView* tasksListView) { _messagesListView = tasksListView; }

protected:
    void Configure(Platform::ContainerBuilder& builder) override;

private:
    Platform::Ref<TasksListView> _messagesListView;
};

// Keeps `list` equal to the store's tasks from now on: fills it, then
// mirrors every add, remove and clear.
Platform::Disposable MirrorTasks(const Platform::ObservableList<std::shared_ptr<TaskData>>& tasks,
                                 ListDataHelper<std::shared_ptr<TaskData>>& list);

} // namespace Companion
