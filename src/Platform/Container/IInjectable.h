#pragma once

namespace Platform {

class IObjectResolver;

// A scene component that takes its dependencies after it is instantiated (the
// Construct-style injection method). The scene layer calls Inject once, on the
// main thread, for every component of an instantiated subtree that implements
// it; see ScopeOwner.h for the order. Typical body:
//   void Inject(IObjectResolver& resolver) override { resolver.Inject(*this, &LoadingScreenView::Construct);
//   }
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(IObjectResolver& resolver) = 0;
};

} // namespace Platform
