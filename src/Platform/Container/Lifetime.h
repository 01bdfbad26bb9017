#pragma once

namespace Platform {

// How long an object made by a scope lives.
enum class Lifetime {
    // One object per registering scope, made at the first resolution (from that
    // scope or any descendant) and disposed with the registering scope.
    Singleton,
    // One object per resolving scope: a child scope resolving a scoped
    // registration of its parent gets its own object, disposed with the child.
    Scoped,
    // A new object at every resolution. The container does not keep or dispose
    // it; whoever resolved it owns it.
    Transient,
};

} // namespace Platform
