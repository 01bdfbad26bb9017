#pragma once

// A selectable that reports clicks: a left click released over it while it
// is interactable emits on OnClick. Subclasses may override the pointer
// handlers (to swallow a click, say) and call the base to keep the rest.
// Main thread only.

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/UI/Selectable.h"

namespace Platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    // One Unit per click; completes when the button is destroyed.
    Observable<Unit> OnClick() const { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    // Emits the click when the button is active and interactable.
    void Press();

private:
    Subject<Unit> _onClick;
};

} // namespace Platform
