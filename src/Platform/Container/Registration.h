#pragma once

// The type-erased form of one registration, shared by ContainerBuilder and
// LifetimeScope. Objects are held as std::shared_ptr<void> pointing at the
// implementation; each exposed type has a caster that turns that pointer into
// one pointing at the exposed base (the addresses differ under multiple
// inheritance).

#include "Platform/Container/IObjectResolver.h"
#include "Platform/Container/Lifetime.h"
#include "Platform/Container/ParameterList.h"
#include "Platform/Container/TypeKey.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

class IDisposable;
class IInitializable;
class IAsyncStartable;

namespace Detail {

using ErasedPointer = std::shared_ptr<void>;
using Caster = ErasedPointer (*)(const ErasedPointer& implementation);

template <class T, class I> ErasedPointer CastTo(const ErasedPointer& implementation) {
    return std::shared_ptr<I>(std::static_pointer_cast<T>(implementation));
}

template <class T, class I> I* AsInterface(void* implementation) {
    return static_cast<T*>(implementation);
}

struct Exposure {
    const TypeKey* Type;
    // Null when the exposed type is the implementation itself.
    Caster Cast;
};

struct Registration {
    const TypeKey* Implementation = nullptr;
    Platform::Lifetime Lifetime = Platform::Lifetime::Singleton;
    // Makes the object; empty for a ready-made instance.
    std::function<ErasedPointer(IObjectResolver&, const ParameterList&)> Factory;
    ErasedPointer Instance;
    std::vector<Exposure> Exposures;
    ParameterList Parameters;
    // Made when the scope is built and given its start-up calls.
    bool EntryPoint = false;
    // Set for implementations deriving from the lifecycle interfaces.
    IInitializable* (*Initializable)(void*) = nullptr;
    IAsyncStartable* (*Startable)(void*) = nullptr;
    IDisposable* (*Disposable)(void*) = nullptr;
    // Position in the registering scope's singleton table.
    std::size_t Index = 0;
};

} // namespace Detail
} // namespace Platform
