#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ObservableList.h"
#include "Platform/Reactive/Unit.h"
#include "Stab/TaskWindow/TaskData.h"

#include <memory>
#include <utility>

namespace Companion {

// The demonstration home: the first waiting task with its answer buttons,
// the whole list, and the way to the settings page. Main thread only.
class IStabMain {
public:
    virtual ~IStabMain() = default;

    virtual const Platform::ObservableList<std::shared_ptr<TaskData>>& Tasks() const = 0;
    // The task for the answer area; an unnamed waiting placeholder when none waits.
    virtual Platform::Observable<std::shared_ptr<TaskData>> FirstUpdated() const = 0;
    virtual Platform::Observable<Platform::Unit> OpenPolicyObservable() const = 0;
    // (list index, new status) of an answered task.
    virtual Platform::Observable<std::pair<int, ETaskStatus>> UpdateItemStatus() const = 0;

    // Chooses the first waiting task with a name and publishes it.
    virtual void FindPending() = 0;
    // Answers the chosen task, saves, and moves on to the next waiting one.
    virtual void ChangeTaskStatus(ETaskStatus status) = 0;
    virtual void OpenPolicy() = 0;
};

} // namespace Companion
