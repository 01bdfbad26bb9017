#pragma once

// An on/off selectable: a left click while interactable flips IsOn. The
// value streams on OnValueChanged, only on real changes; subclasses hook
// OnIsOnChanged. Groups and display companions are built on these hooks by
// the views. Main thread only.

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/UI/Selectable.h"

namespace Platform {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    // Sets the value; a change calls OnIsOnChanged, then emits.
    void SetIsOn(bool isOn);
    // Sets the value with neither hook nor stream (for restoring state).
    void SetIsOnWithoutNotify(bool isOn) { _isOn = isOn; }

    // The new value after each change; completes when the toggle is destroyed.
    Observable<bool> OnValueChanged() const { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    virtual void OnIsOnChanged(bool isOn) { (void)isOn; }

private:
    bool _isOn = false;
    Subject<bool> _onValueChanged;
};

} // namespace Platform
