#include "Platform/Container/ScopeOwner.h"

namespace Platform {

ScopeOwner::~ScopeOwner() {
    try {
        DisposeScope();
    } catch (...) {
        // Nowhere to report from a destructor; the scene layer disposes first.
    }
}

LifetimeScope& ScopeOwner::BuildScope(IObjectResolver& parent) {
    if (_scope != nullptr) {
        throw InvalidOperationException("The scope of this object is already built.");
    }
    _scope = parent.CreateChild([this](ContainerBuilder& builder) { Configure(builder); });
    return *_scope;
}

void ScopeOwner::DisposeScope() {
    if (const std::shared_ptr<LifetimeScope> scope = std::move(_scope)) {
        _scope = nullptr;
        scope->Dispose();
    }
}

} // namespace Platform
