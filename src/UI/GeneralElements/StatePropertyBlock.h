#pragma once

// One value per visual state, authored with the scenes. The hover and
// pressed values may be switched off; they then fall back to the next
// calmer state (pressed to hover, hover to normal).

#include "Platform/Core/Exceptions.h"
#include "UI/GeneralElements/StateTracker.h"

#include <string>

namespace Companion {

template <class TValue> struct StatePropertyBlock {
    TValue Normal{};
    bool UseHover = true;
    TValue Hover{};
    bool UsePressed = true;
    TValue Pressed{};
    TValue Disabled{};
};

namespace StatePropertyBlockExtensions {

// Null `propertyBlock` throws ArgumentNullException; a state outside the
// four throws ArgumentOutOfRangeException.
template <class TValue>
const TValue& GetValueByState(const StatePropertyBlock<TValue>* propertyBlock, StateTracker::State state) {
    if (propertyBlock == nullptr) {
        throw Platform::ArgumentNullException("propertyBlock");
    }
    switch (state) {
    case StateTracker::State::Normal:
        return propertyBlock->Normal;
    case StateTracker::State::Disabled:
        return propertyBlock->Disabled;
    case StateTracker::State::Hover:
        return propertyBlock->UseHover ? propertyBlock->Hover
                                       : GetValueByState(propertyBlock, StateTracker::State::Normal);
    case StateTracker::State::Pressed:
        return propertyBlock->UsePressed ? propertyBlock->Pressed
                                         : GetValueByState(propertyBlock, StateTracker::State::Hover);
    }
    throw Platform::ArgumentOutOfRangeException("state", std::to_string(static_cast<int>(state)),
                                                "Unknown visual state.");
}

} // namespace StatePropertyBlockExtensions
} // namespace Companion
