/*
 * Turns a tracker's change stream into a property that also holds a value. The property starts
 * from the tracker's current state, is fed by a subscription to the tracker, and ends with
 * whichever of the two goes first.
 */
#include "UI/GeneralElements/StateTrackerExtensions.h"

#include "Platform/Core/Exceptions.h"

namespace Companion {

using State = StateTracker::State;

TrackedState::TrackedState(const StateTracker& tracker)
    : ReadOnlyReactiveProperty<State>(std::make_shared<Platform::ReactivePropertyCore<State>>(
          tracker.CurrentState(), Platform::ReactivePropertyMode::Distinct)) {
    // Weak, so the handlers held by the subscription do not keep the core alive past this object.
    std::weak_ptr<Platform::ReactivePropertyCore<State>> core = _core;
    _link = tracker.StateChanged().Subscribe(
        [core](const State& state) {
            if (auto alive = core.lock()) {
                alive->SetValue(state);
            }
        },
        {},
        [core] {
            if (auto alive = core.lock()) {
                alive->Dispose();
            }
        });
}

TrackedState::~TrackedState() {
    // The link goes first, so no state reaches the core once it is disposed.
    _link.Dispose();
    _core->Dispose();
}

namespace StateTrackerExtensions {

Platform::Observable<State> AsObservable(const StateTracker* tracker) {
    if (tracker == nullptr) {
        throw Platform::ArgumentNullException("tracker");
    }
    return tracker->StateChanged();
}

std::unique_ptr<TrackedState> AsReactiveProperty(const StateTracker* tracker) {
    if (tracker == nullptr) {
        throw Platform::ArgumentNullException("tracker");
    }
    return std::make_unique<TrackedState>(*tracker);
}

} // namespace StateTrackerExtensions
} // namespace Companion
