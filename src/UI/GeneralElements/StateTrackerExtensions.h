#pragma once

// Streams over a tracker's state. Main thread only.

#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "UI/GeneralElements/StateTracker.h"

#include <memory>

namespace Companion {

// The tracker's state when made, then every change; the link to the tracker
// ends when this is destroyed, and completes when the tracker goes.
class TrackedState final : public Platform::ReadOnlyReactiveProperty<StateTracker::State> {
public:
    explicit TrackedState(const StateTracker& tracker);
    TrackedState(const TrackedState&) = delete;
    TrackedState& operator=(const TrackedState&) = delete;
    ~TrackedState();

private:
    Platform::Disposable _link;
};

namespace StateTrackerExtensions {

// Null `tracker` throws ArgumentNullException.
Platform::Observable<StateTracker::State> AsObservable(const StateTracker* tracker);
std::unique_ptr<TrackedState> AsReactiveProperty(const StateTracker* tracker);

} // namespace StateTrackerExtensions
} // namespace Companion
