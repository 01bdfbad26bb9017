#pragma once

// An on/off value that a control holds. Main thread only.

#include "Platform/Reactive/ReadOnlyReactiveProperty.h"

namespace Companion {

class IToggle {
public:
    virtual ~IToggle() = default;

    // Emits the current value to each new subscriber, then every change.
    virtual Platform::ReadOnlyReactiveProperty<bool> IsOn() const = 0;
    // Asks for a new value; a toggle in a group gets it only when the group agrees.
    virtual void SetIsOn(bool isOn) = 0;
};

} // namespace Companion
