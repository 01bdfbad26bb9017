#pragma once

// States from a container scope: a state class is resolved under its own
// class, as the machine's installer registers it. Header-only, so the
// library of state machines stays free of the container; users link it.

#include "Platform/Container/IObjectResolver.h"
#include "Platform/Core/Exceptions.h"
#include "Veltrane/IStateResolver.h"

#include <memory>
#include <utility>

namespace Companion::Veltrane {

class ContainerStateResolver final : public IStateResolver {
public:
    // `resolver` is the scope that registered the states (a machine's
    // installer passes the scope being built). The resolver does not keep
    // the scope alive: a machine living in its scope would otherwise hold
    // its own owner. Throws ArgumentNullException naming "resolver".
    explicit ContainerStateResolver(const std::shared_ptr<Platform::IObjectResolver>& resolver)
        : _resolver(resolver) {
        Platform::ThrowIfNull(resolver, "resolver");
    }

    // The scope's object of `type`. A class the scope cannot build raises
    // the container's own error; a scope that is gone raises
    // ObjectDisposedException. Main thread.
    std::shared_ptr<IExecutableState> Resolve(const StateType& type) override {
        const std::shared_ptr<Platform::IObjectResolver> resolver = _resolver.lock();
        if (resolver == nullptr) {
            throw Platform::ObjectDisposedException(
                "Cannot access a disposed object. Object name: 'LifetimeScope'.");
        }
        return type.AsExecutable(resolver->ResolveErased(type.ContainerKey(), true));
    }

private:
    std::weak_ptr<Platform::IObjectResolver> _resolver;
};

} // namespace Companion::Veltrane
