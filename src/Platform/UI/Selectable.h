#pragma once

// The base of controls the pointer works: it keeps the interactable flag
// (combined with the canvas groups above) and the pointer state, and calls
// DoStateTransition whenever the visible state changes. A press on an
// interactable selectable makes it the event system's selected object.
// Main thread only.

#include "Platform/Scene/Component.h"
#include "Platform/UI/EventHandlers.h"

namespace Platform {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // The own flag, every canvas group above allowing interaction, and the
    // component active and enabled.
    bool IsInteractable() const;

    // Disabled over pressed over highlighted over normal.
    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return _isPointerInside; }
    bool IsPointerDown() const { return _isPointerDown; }
    bool HasSelection() const { return _hasSelection; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    Selectable() = default;

    void OnEnable() override;
    void OnDisable() override;

    // Called with the new state after every change of it.
    virtual void DoStateTransition(SelectionState state) { (void)state; }
    // Recomputes the state and calls DoStateTransition when it changed.
    void EvaluateAndTransition();

private:
    bool _interactable = true;
    bool _isPointerInside = false;
    bool _isPointerDown = false;
    bool _hasSelection = false;
    SelectionState _lastState = SelectionState::Normal;
};

} // namespace Platform
