#pragma once

// A built container scope: resolves its registrations, falls back to its
// parent's, owns what it made and disposes it.
//
// Main thread only. There is no lock, so a singleton whose construction
// resolves further objects cannot deadlock; a construction that comes back to
// an object still being made is a ContainerException naming the cycle.
//
// Ownership: the builder's caller owns the scope and calls Dispose. Services
// may hold their scope (Resolve<IObjectResolver>() gives the resolving scope),
// so a scope that is never disposed is never freed: Dispose releases every
// object and registration and so breaks such cycles.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/IObjectResolver.h"
#include "Platform/Container/Registration.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Platform {

class LifetimeScope final : public IObjectResolver, public std::enable_shared_from_this<LifetimeScope> {
public:
    LifetimeScope(const LifetimeScope&) = delete;
    LifetimeScope& operator=(const LifetimeScope&) = delete;
    // Disposes the scope if its owner did not; failures are then lost, so
    // owners call Dispose themselves.
    ~LifetimeScope() override;

    // IObjectResolver and LifetimeScope resolve to this scope itself. Throws
    // ObjectDisposedException once the scope is disposed.
    std::shared_ptr<void> ResolveErased(const TypeKey* type, bool required) override;
    std::shared_ptr<LifetimeScope> CreateChild(std::function<void(ContainerBuilder&)> configure) override;

    // Ends the scope, once; later calls do nothing. In order: disposes the
    // live child scopes (latest first), cancels the start token, runs the
    // dispose callbacks, disposes every IDisposable the scope made (singletons
    // and scoped objects, never instances or transients) in reverse order of
    // creation, then releases everything. Every step runs even when one
    // throws; the first error is rethrown at the end.
    void Dispose();
    bool IsDisposed() const { return _state == State::Disposed; }

    // Given to every StartAsync of the scope's entry points; cancelled by
    // Dispose.
    CancellationToken StartToken() const { return _startSource.Token(); }

    // Null for a root scope; released by Dispose.
    const std::shared_ptr<LifetimeScope>& Parent() const { return _parent; }

private:
    friend class ContainerBuilder;
    using RegistrationList = std::vector<std::unique_ptr<Detail::Registration>>;
    using ResolutionPath = std::vector<const Detail::Registration*>;

    enum class State { Active, Disposing, Disposed };

    struct Binding {
        Detail::Registration* Registration;
        Detail::Caster Cast;
    };

    struct Made {
        Detail::ErasedPointer Object;
        const Detail::Registration* Registration;
    };

    LifetimeScope(std::shared_ptr<LifetimeScope> parent, RegistrationList registrations,
                  std::vector<ScopeCallback> disposeCallbacks);

    // Runs the build callbacks and the entry points' start-up.
    void Activate(const std::vector<ScopeCallback>& buildCallbacks);
    // The object of `registration`, owned by this scope (the registering one).
    Detail::ErasedPointer ObjectOf(Detail::Registration& registration, LifetimeScope& resolving);
    // Calls the registration's factory with this scope as resolver; records
    // the object for disposal when `keep` is set.
    Detail::ErasedPointer Make(Detail::Registration& registration, bool keep);
    [[noreturn]] void ThrowMissing(const TypeKey* type) const;
    void ThrowIfDisposed() const;

    std::shared_ptr<LifetimeScope> _parent;
    RegistrationList _registrations;
    std::unordered_map<const TypeKey*, Binding> _bindings;
    std::vector<Detail::ErasedPointer> _singletons;
    std::unordered_map<const Detail::Registration*, Detail::ErasedPointer> _scoped;
    std::vector<Made> _made;
    std::vector<Detail::ErasedPointer> _entryPoints;
    std::vector<ScopeCallback> _disposeCallbacks;
    std::vector<std::weak_ptr<LifetimeScope>> _children;
    // Shared by a whole scope tree: the registrations being made right now.
    std::shared_ptr<ResolutionPath> _path;
    CancellationTokenSource _startSource;
    State _state = State::Active;
};

} // namespace Platform
