/*
 * Gathers registrations and callbacks, then hands them over to a new scope in a single build.
 * Build checks the parent and the registrations first, links the scope to its parent, and only
 * then activates it, which runs user code.
 */
#include "Platform/Container/ContainerBuilder.h"

#include "Platform/Container/LifetimeScope.h"

namespace Platform {

ContainerBuilder::ContainerBuilder(std::shared_ptr<LifetimeScope> parent) : _parent(std::move(parent)) {}

ContainerBuilder::~ContainerBuilder() = default;

void ContainerBuilder::RegisterBuildCallback(ScopeCallback callback) {
    ThrowIfBuilt();
    ThrowIfNull(callback, "callback");
    _buildCallbacks.push_back(std::move(callback));
}

void ContainerBuilder::RegisterDisposeCallback(ScopeCallback callback) {
    ThrowIfBuilt();
    ThrowIfNull(callback, "callback");
    _disposeCallbacks.push_back(std::move(callback));
}

std::shared_ptr<LifetimeScope> ContainerBuilder::Build() {
    ThrowIfBuilt();
    // Set before the checks below, so a failed build uses up the builder too.
    _built = true;
    // A child made while its parent is being disposed would outlive it.
    if (_parent != nullptr && _parent->_state != LifetimeScope::State::Active) {
        throw ObjectDisposedException("Cannot access a disposed object. Object name: 'LifetimeScope'.");
    }
    // Must run before the move below empties the list. The container doesn't keep transient
    // objects, so it could not dispose such an entry point.
    for (const auto& registration : _registrations) {
        if (registration->EntryPoint && registration->Lifetime == Lifetime::Transient) {
            throw ContainerException("Entry point " + std::string(registration->Implementation->Name) +
                                     " cannot be transient");
        }
    }
    std::shared_ptr<LifetimeScope> scope(
        new LifetimeScope(_parent, std::move(_registrations), std::move(_disposeCallbacks)));
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        // The parent holds children weakly; dropping expired entries keeps the list from growing
        // with each short-lived child.
        std::erase_if(siblings, [](const std::weak_ptr<LifetimeScope>& child) { return child.expired(); });
        siblings.push_back(scope);
    }
    try {
        scope->Activate(_buildCallbacks);
    } catch (...) {
        try {
            scope->Dispose();
        } catch (...) {
            // The build failure is the error to report.
        }
        // Rethrows the activation error, even if Dispose threw too.
        throw;
    }
    return scope;
}

void ContainerBuilder::ThrowIfBuilt() const {
    if (_built) {
        throw InvalidOperationException("The container builder has already built its scope.");
    }
}

} // namespace Platform
