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

    // The state of type TState, null when the resolver has none; another
    // class throws InvalidCastException as in Resolve.
    template <class TState> static std::shared_ptr<TState> TryResolve(IStateResolver& stateResolver) {
        return Resolve<TState>(stateResolver);
    }

    // The state object of `type`, null when the resolver has none.
    static std::shared_ptr<IExecutableState> TryResolve(IStateResolver& stateResolver,
                                                        const StateType& type) {
        return stateResolver.Resolve(type);
    }
};

} // namespace Companion::Veltrane
