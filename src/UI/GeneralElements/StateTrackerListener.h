#pragma once

// The base of components that apply one value per visual state of a
// tracker to a target. On waking it applies the tracker's current state,
// then every change, until its object is destroyed. Without a tracker it
// does nothing at all. Main thread only.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "UI/GeneralElements/StatePropertyBlock.h"
#include "UI/GeneralElements/StateTracker.h"
#include "UI/GeneralElements/StateTrackerExtensions.h"

#include <memory>

namespace Companion {

template <class TValue> class StateTrackerListener : public Platform::Component {
public:
    using PropertyBlock = StatePropertyBlock<TValue>;

    // Authoring, before the object wakes.
    void SetTracker(StateTracker* tracker) { _tracker = tracker; }
    void SetProperties(PropertyBlock properties) { _properties = std::move(properties); }
    const PropertyBlock& Properties() const { return _properties; }

protected:
    StateTrackerListener() = default;

    void Awake() final {
        const StateTracker* tracker = _tracker.Get();
        if (tracker == nullptr) {
            return;
        }
        _state = StateTrackerExtensions::AsReactiveProperty(tracker);
        _state
            ->Subscribe([this](const StateTracker::State& state) {
                StateChangedInternal(state,
                                     StatePropertyBlockExtensions::GetValueByState(&_properties, state));
            })
            .AddTo(GetCancellationTokenOnDestroy());
        AwakeInternal();
    }
    bool ReceivesFrameCalls() const override { return false; }

    virtual void AwakeInternal() {}
    virtual void StateChangedInternal(StateTracker::State state, const TValue& value) = 0;

private:
    Platform::Ref<StateTracker> _tracker;
    PropertyBlock _properties;
    std::unique_ptr<TrackedState> _state;
};

} // namespace Companion
