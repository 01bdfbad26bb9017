#pragma once

#include "Platform/Core/Exceptions.h"
#include "Veltrane/IStateResolver.h"

#include <memory>

namespace Companion::Veltrane {

class StateResolverExtensions {
public:
    StateResolverExtensions() = delete;

    // The state of type TState, or null when the resolver has none. Throws
    // InvalidCastException when the resolver gives an object of another
    // class.
    template <class TState> static std::shared_ptr<TState> Resolve(IStateResolver& stateResolver) {
        std::shared_ptr<IExecutableState> resolved = stateResolver.Resolve(StateType::Of<TState>());
        if (resolved == nullptr) {
            return nullptr;
        }
        auto state = std::dynamic_pointer_cast<TState>(resolved);
        if (state == nullptr) {
            throw Platform::InvalidCastException();
        }
        return state;
    }
};

} // namespace Companion::Veltrane
