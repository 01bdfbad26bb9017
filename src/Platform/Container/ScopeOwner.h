#pragma once

// A scene component that carries a child scope (a chat view's ChatScope, a
// bonus card's BonusItemScope): it says what the scope registers, and holds
// the built scope for as long as its object lives.
//
//   class ChatScope : public Component, public ScopeOwner {
//   protected:
//       void Configure(ContainerBuilder& builder) override {
//           builder.RegisterEntryPoint<MessagesListHandler>().As<IMessagesListHandler>()
//               .WithParameter("view", _messagesListView);
//       }
//   };
//
// How the scene layer calls these hooks when it instantiates a subtree for a
// resolver R (the scope that instantiates: the window service passes its own
// scope, a factory the scope it resolved from). R is an argument, never a
// global "current scope", so it holds across awaits and when several
// openings overlap:
//   1. Inject: for every object of the subtree, parents before children and
//      components in component order, call IInjectable::Inject(R) on each
//      component that implements it.
//   2. Scopes: then, in the same order, call BuildScope on each ScopeOwner
//      component, passing the scope of the nearest ancestor object in the
//      subtree that owns one, or R. Its entry points so find every view of
//      the subtree already injected.
//   3. When an object is destroyed, call DisposeScope on its ScopeOwner
//      components (children's first). The destructor does it as well.
// All on the main thread.

#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"

#include <memory>

namespace Platform {

class ScopeOwner {
public:
    ScopeOwner() = default;
    ScopeOwner(const ScopeOwner&) = delete;
    ScopeOwner& operator=(const ScopeOwner&) = delete;
    virtual ~ScopeOwner();

    // Builds the scope as a child of `parent` with Configure's registrations
    // (entry points run before this returns). Throws InvalidOperationException
    // when the scope is already built; build errors propagate and leave no
    // scope behind.
    LifetimeScope& BuildScope(IObjectResolver& parent);
    // Disposes the scope, if any; the owner can build a new one afterwards.
    // Failures of the scope's disposal propagate, the scope is gone anyway.
    void DisposeScope();
    // The built scope, or null.
    const std::shared_ptr<LifetimeScope>& Scope() const { return _scope; }

protected:
    // Adds the scope's registrations; called once per BuildScope.
    virtual void Configure(ContainerBuilder& builder) = 0;

private:
    std::shared_ptr<LifetimeScope> _scope;
};

} // namespace Platform
