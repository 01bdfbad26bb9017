#pragma once

// Like a state listener, with one table of per-state values while its
// toggle is on and another while it is off: it applies the value of the
// tracker's state from the table of the toggle's value, on waking and at
// every change of either. Without a toggle or a tracker it does nothing at
// all. Main thread only.

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "UI/GeneralElements/BaseToggle.h"
#include "UI/GeneralElements/StatePropertyBlock.h"
#include "UI/GeneralElements/StateTracker.h"
#include "UI/GeneralElements/StateTrackerExtensions.h"

namespace Companion {

template <class TValue> class ToggleStateTrackerListener : public Platform::Component {
public:
    using PropertyBlock = StatePropertyBlock<TValue>;

    // Authoring, before the object wakes.
    void SetTracker(StateTracker* tracker) { _tracker = tracker; }
    void SetToggle(BaseToggle* toggle) { _toggle = toggle; }
    void SetIsOnProperties(PropertyBlock properties) { _isOnProperties = std::move(properties); }
    void SetIsOffProperties(PropertyBlock properties) { _isOffProperties = std::move(properties); }

protected:
    ToggleStateTrackerListener() = default;

    void Awake() final {
        const BaseToggle* toggle = _toggle.Get();
        const StateTracker* tracker = _tracker.Get();
        if (toggle == nullptr || tracker == nullptr) {
            return;
        }
        const auto changed = [](const auto&) { return Platform::Unit{}; };
        Platform::Merge(toggle->IsOn().Select(changed),
                        StateTrackerExtensions::AsObservable(tracker).Select(changed))
            .Subscribe([this](const Platform::Unit&) { Apply(); })
            .AddTo(GetCancellationTokenOnDestroy());
        AwakeInternal();
    }
    bool ReceivesFrameCalls() const override { return false; }

    virtual void AwakeInternal() {}
    virtual void StateChangedInternal(StateTracker::State state, const TValue& value) = 0;

private:
    void Apply() {
        const BaseToggle* toggle = _toggle.Get();
        const StateTracker* tracker = _tracker.Get();
        const PropertyBlock& block =
            toggle == nullptr || toggle->IsOn().Value() ? _isOnProperties : _isOffProperties;
        const StateTracker::State state =
            tracker != nullptr ? tracker->CurrentState() : StateTracker::State::Normal;
        StateChangedInternal(state, StatePropertyBlockExtensions::GetValueByState(&block, state));
    }

    Platform::Ref<StateTracker> _tracker;
    Platform::Ref<BaseToggle> _toggle;
    PropertyBlock _isOnProperties;
    PropertyBlock _isOffProperties;
};

} // namespace Companion
