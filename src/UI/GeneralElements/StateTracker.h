#pragma once

// The visual state of a control, from the pointer and the interactable flag
// of its selectable: Disabled over Pressed over Hover over Normal. Dragging
// out of a pressed control keeps it pressed until the release. Listener
// components follow StateChanged to apply a look per state. Main thread
// only.

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/EventHandlers.h"
#include "Platform/UI/Selectable.h"

#include <cstdint>

namespace Companion {

class StateTracker : public Platform::Component,
                     public Platform::IPointerEnterHandler,
                     public Platform::IPointerDownHandler,
                     public Platform::IPointerUpHandler,
                     public Platform::IPointerExitHandler {
public:
    enum class State : std::int32_t { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

    // The state the flags give now; changes nothing.
    State GetCurrentState() const;

    State CurrentState() const { return _currentState; }
    void SetCurrentState(State state) { _currentState = state; }
    State PreviousState() const { return _previousState; }
    void SetPreviousState(State state) { _previousState = state; }

    // The new state after each change, once CurrentState and PreviousState
    // hold it.
    Platform::Observable<State> StateChanged() const { return _stateChanged; }

    // Authoring: the control whose interactable flag is followed (none:
    // always interactable).
    void SetSelectable(Platform::Selectable* selectable) { _selectable = selectable; }

    void OnPointerEnter(Platform::PointerEventData& eventData) override;
    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void OnPointerExit(Platform::PointerEventData& eventData) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void SetValueWithUpdate(bool& field, bool value);
    void UpdateState();

    Platform::Ref<Platform::Selectable> _selectable;
    bool _isInteractable = true;
    bool _wasHovered = false;
    bool _wasPressed = false;
    State _currentState = State::Normal;
    State _previousState = State::Normal;
    Platform::Subject<State> _stateChanged;
};

} // namespace Companion
