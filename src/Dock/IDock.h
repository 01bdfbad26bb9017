#pragma once

#include "Utils/EDockCategory.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"

namespace Companion {

// The dock's model: one per scene scope, kept while its view is closed and
// reopened. It never changes screens: the user-interface states tell it the
// selected category and await its taps. Main thread only.
class IDock {
public:
    virtual ~IDock() = default;

    // The selected category (None at first). A new subscriber receives the
    // current value at once; setting the held value publishes nothing.
    virtual Platform::ReadOnlyReactiveProperty<EDockCategory> ActiveCategory() const = 0;
    // One value per tap on a tab, the tapped tab's category, also for the
    // selected tab. Kept for nobody: only taps made while someone listens
    // reach them.
    virtual Platform::Observable<EDockCategory> NextWindow() const = 0;

    // Selects `dockCategory` (no value is tested).
    virtual void ChangeItem(EDockCategory dockCategory) = 0;
    // Selects None when a category is selected.
    virtual void CloseAll() = 0;
    // Starts following the chat's unread-message count; a second call
    // replaces the previous relay. Does not open the window.
    virtual void Start() = 0;
    // Publishes `key` on NextWindow (the view's tab buttons call it).
    virtual void ChangeScreen(EDockCategory key) = 0;
};

} // namespace Companion
