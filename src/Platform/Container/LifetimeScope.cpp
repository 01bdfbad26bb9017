/*
 * Resolves types to objects and runs the life of a scope from start-up to disposal. A lookup walks
 * from the asking scope up through its parents; the first binding found goes to ObjectOf, which
 * returns a kept object or has Make call the factory. The resolution path is shared with the
 * parent, so nested factory calls are tracked across scopes and cycles show up. Kept objects are
 * also listed in order of creation, which Dispose walks backwards. Activate belongs after
 * construction and before Dispose, which empties the tables the other methods read.
 */
#include "Platform/Container/LifetimeScope.h"

#include "Platform/Async/Forget.h"
#include "Platform/Container/IAsyncStartable.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Core/IDisposable.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Platform {

namespace {

// Keeps a registration on the resolution path while it is being made.
class PathEntry {
public:
    PathEntry(std::vector<const Detail::Registration*>& path, const Detail::Registration& registration)
        : _path(path) {
        // The caller must have checked that the registration is not on the path yet; Make does so
        // just before creating an entry.
        _path.push_back(&registration);
    }
    // A copy would pop the path a second time and take off a registration that is still being
    // made.
    PathEntry(const PathEntry&) = delete;
    PathEntry& operator=(const PathEntry&) = delete;
    ~PathEntry() { _path.pop_back(); }

private:
    std::vector<const Detail::Registration*>& _path;
};

// Runs `step`, keeping the first error and carrying on.
template <class Step> void Attempt(std::exception_ptr& firstError, Step&& step) {
    try {
        step();
    } catch (...) {
        if (!firstError) {
            firstError = std::current_exception();
        }
    }
}

} // namespace

LifetimeScope::LifetimeScope(std::shared_ptr<LifetimeScope> parent, RegistrationList registrations,
                             std::vector<ScopeCallback> disposeCallbacks)
    : _parent(std::move(parent)), _registrations(std::move(registrations)),
      _disposeCallbacks(std::move(disposeCallbacks)) {
    _path = _parent != nullptr ? _parent->_path : std::make_shared<ResolutionPath>();
    // One slot for each registration, whatever its lifetime, so Index can be used directly without
    // a separate count of singletons.
    _singletons.resize(_registrations.size());
    for (std::size_t index = 0; index < _registrations.size(); ++index) {
        // The registrations are held by unique_ptr, so their addresses stay fixed when the list
        // itself is moved. The bindings, the scoped map and the made list all rely on that.
        Detail::Registration& registration = *_registrations[index];
        registration.Index = index;
        if (registration.Exposures.empty()) {
            registration.Exposures.push_back(Detail::Exposure{registration.Implementation, nullptr});
        }
        // A later registration of the same type replaces an earlier one.
        for (const Detail::Exposure& exposure : registration.Exposures) {
            _bindings.insert_or_assign(exposure.Type, Binding{&registration, exposure.Cast});
        }
    }
}

LifetimeScope::~LifetimeScope() {
    if (_state == State::Active) {
        try {
            Dispose();
        } catch (...) {
            // Nowhere to report from a destructor; owners dispose explicitly.
        }
    }
}

std::shared_ptr<void> LifetimeScope::ResolveErased(const TypeKey* type, bool required) {
    ThrowIfDisposed();
    if (type == KeyOf<IObjectResolver>()) {
        // The conversion to IObjectResolver comes before the type is erased, so the void pointer
        // holds the address of that base and not of the whole scope.
        return std::shared_ptr<IObjectResolver>(shared_from_this());
    }
    if (type == KeyOf<LifetimeScope>()) {
        return shared_from_this();
    }
    for (LifetimeScope* scope = this; scope != nullptr; scope = scope->_parent.get()) {
        const auto found = scope->_bindings.find(type);
        if (found != scope->_bindings.end()) {
            const Binding& binding = found->second;
            // Two scopes matter here: `scope` holds the registration and keeps its singletons,
            // while `*this` asked and keeps scoped objects. A child asking for its parent's scoped
            // type thus gets an object of its own.
            Detail::ErasedPointer object = scope->ObjectOf(*binding.Registration, *this);
            return binding.Cast != nullptr ? binding.Cast(object) : object;
        }
    }
    if (required) {
        ThrowMissing(type);
    }
    return nullptr;
}

Detail::ErasedPointer LifetimeScope::ObjectOf(Detail::Registration& registration, LifetimeScope& resolving) {
    switch (registration.Lifetime) {
    case Lifetime::Singleton:
        if (registration.Instance != nullptr) {
            return registration.Instance;
        }
        if (Detail::ErasedPointer& slot = _singletons[registration.Index]; slot != nullptr) {
            return slot;
        }
        // Made by the registering scope, so a singleton takes its dependencies from there and
        // never from a child that happened to ask first.
        return Make(registration, true);
    case Lifetime::Scoped: {
        const auto found = resolving._scoped.find(&registration);
        if (found != resolving._scoped.end()) {
            return found->second;
        }
        return resolving.Make(registration, true);
    }
    case Lifetime::Transient:
        return resolving.Make(registration, false);
    }
    throw ArgumentOutOfRangeException("lifetime");
}

Detail::ErasedPointer LifetimeScope::Make(Detail::Registration& registration, bool keep) {
    // Checked again because a singleton may be made by an ancestor of the scope that ResolveErased
    // checked.
    ThrowIfDisposed();
    ResolutionPath& path = *_path;
    // An object is stored only after its factory returns, so a request for it in the meantime gets
    // here again and finds its registration on the path. With X, A, B on the path and A asked for
    // again, the message starts at the first A: "A -> B -> A".
    const auto repeated = std::find(path.begin(), path.end(), &registration);
    if (repeated != path.end()) {
        std::string cycle;
        for (auto step = repeated; step != path.end(); ++step) {
            cycle += std::string((*step)->Implementation->Name) + " -> ";
        }
        cycle += registration.Implementation->Name;
        throw ContainerException("Circular dependency detected: " + cycle);
    }
    Detail::ErasedPointer object;
    {
        // The inner block takes the entry off as soon as the factory returns or throws. Left on,
        // it would make the next request look like a cycle.
        const PathEntry entry(path, registration);
        object = registration.Factory(*this, registration.Parameters);
    }
    // A null must not be stored, since an empty singleton slot means "not made yet".
    if (object == nullptr) {
        throw ContainerException("The factory of " + std::string(registration.Implementation->Name) +
                                 " returned no object");
    }
    if (keep) {
        if (registration.Lifetime == Lifetime::Singleton) {
            _singletons[registration.Index] = object;
        } else {
            _scoped.emplace(&registration, object);
        }
        // Dependencies resolved inside the factory are appended before the object that needed
        // them, so the reverse walk in Dispose ends the dependent first.
        _made.push_back(Made{object, &registration});
    }
    return object;
}

// Works in full passes: callbacks, then making all entry points, then Initialize, then StartAsync.
// No StartAsync runs before the last Initialize has returned.
void LifetimeScope::Activate(const std::vector<ScopeCallback>& buildCallbacks) {
    for (const ScopeCallback& callback : buildCallbacks) {
        callback(*this);
    }
    std::vector<Made> entryPoints;
    for (const auto& registration : _registrations) {
        if (registration->EntryPoint) {
            // Goes by registration and not by type, so an entry point is made even when a later
            // registration has taken over its binding.
            entryPoints.push_back(Made{ObjectOf(*registration, *this), registration.get()});
        }
    }
    for (const Made& entryPoint : entryPoints) {
        if (entryPoint.Registration->Initializable != nullptr) {
            entryPoint.Registration->Initializable(entryPoint.Object.get())->Initialize();
        }
    }
    // Make does not keep transients, so this list is what holds a transient entry point alive
    // after start-up.
    for (Made& entryPoint : entryPoints) {
        _entryPoints.push_back(entryPoint.Object);
    }
    for (const Made& entryPoint : entryPoints) {
        if (entryPoint.Registration->Startable != nullptr) {
            Task<> started =
                entryPoint.Registration->Startable(entryPoint.Object.get())->StartAsync(StartToken());
            Forget(std::move(started));
        }
    }
}

std::shared_ptr<LifetimeScope> LifetimeScope::CreateChild(std::function<void(ContainerBuilder&)> configure) {
    ThrowIfDisposed();
    ContainerBuilder builder(shared_from_this());
    if (configure) {
        configure(builder);
    }
    return builder.Build();
}

void LifetimeScope::Dispose() {
    if (_state != State::Active) {
        return;
    }
    _state = State::Disposing;
    std::exception_ptr firstError;

    // Moved to a local first, so changes to _children while a child is being disposed cannot
    // disturb this loop.
    auto children = std::move(_children);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (const std::shared_ptr<LifetimeScope> alive = child->lock()) {
            Attempt(firstError, [&] { alive->Dispose(); });
        }
    }
    Attempt(firstError, [&] { _startSource.Cancel(); });
    for (const ScopeCallback& callback : _disposeCallbacks) {
        Attempt(firstError, [&] { callback(*this); });
    }
    // By index: a Dispose that resolves something may still append to _made.
    for (std::size_t index = _made.size(); index-- > 0;) {
        // Copied, because an append during the Dispose call may reallocate the vector and leave a
        // reference dangling.
        const Made made = _made[index];
        if (made.Registration->Disposable != nullptr) {
            Attempt(firstError, [&] { made.Registration->Disposable(made.Object.get())->Dispose(); });
        }
    }
    _state = State::Disposed;

    // Released after the state change, so destructors that reach back into
    // the scope see it disposed; locals go out of scope here in turn.
    auto entryPoints = std::move(_entryPoints);
    auto made = std::move(_made);
    auto singletons = std::move(_singletons);
    auto scoped = std::move(_scoped);
    auto disposeCallbacks = std::move(_disposeCallbacks);
    auto bindings = std::move(_bindings);
    auto registrations = std::move(_registrations);
    auto parent = std::move(_parent);
    // Locals are destroyed last declared first, so without these clears the parent and the
    // registrations would be let go before the objects.
    entryPoints.clear();
    made.clear();
    singletons.clear();
    scoped.clear();
    if (firstError) {
        std::rethrow_exception(firstError);
    }
}

void LifetimeScope::ThrowMissing(const TypeKey* type) const {
    std::string message = "No such registration of type: " + std::string(type->Name);
    // The last entry is the registration whose factory is asking. The path is empty when the
    // request came from outside any factory.
    if (!_path->empty()) {
        message += " (needed by " + std::string(_path->back()->Implementation->Name) + ")";
    }
    throw ContainerException(message);
}

void LifetimeScope::ThrowIfDisposed() const {
    // The Disposing state passes, so dispose callbacks and the services being disposed can still
    // resolve.
    if (_state == State::Disposed) {
        throw ObjectDisposedException("Cannot access a disposed object. Object name: 'LifetimeScope'.");
    }
}

} // namespace Platform
