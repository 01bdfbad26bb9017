#pragma once

// What services, factories and injected components see of a container scope.
//
// Main thread only: scopes are built, resolved from and disposed on the
// player loop's thread and take no locks. Resolution is synchronous, so a
// resolution never spans an await.

#include "Platform/Container/ContainerException.h"
#include "Platform/Container/TypeKey.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Platform {

class ContainerBuilder;
class LifetimeScope;

namespace Detail {
template <class T> struct SharedPointerElement {};
template <class T> struct SharedPointerElement<std::shared_ptr<T>> { using Type = T; };
} // namespace Detail

class IObjectResolver {
public:
    virtual ~IObjectResolver() = default;

    // The object registered as T in this scope or the nearest ancestor that
    // has one. Throws ContainerException "No such registration of type: T"
    // when none has, and on a circular dependency; errors of the object's
    // constructor or factory pass through. The caller shares ownership; a
    // singleton or scoped object stays owned by its scope as well.
    template <class T> std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(ResolveErased(KeyOf<T>(), true));
    }

    // As Resolve, but null when no scope has a registration of T. Errors while
    // making a registered object still throw.
    template <class T> std::shared_ptr<T> TryResolve() {
        return std::static_pointer_cast<T>(ResolveErased(KeyOf<T>(), false));
    }

    // Calls `method` on `target` with each parameter resolved by its type
    // (every parameter is a std::shared_ptr<X>, resolved as X, in order). This
    // is how a component's Construct method receives its dependencies:
    //   void Inject(IObjectResolver& resolver) override { resolver.Inject(*this, &GlassesView::Construct); }
    template <class C, class Target, class... Arguments>
    requires std::is_base_of_v<C, Target>
    void Inject(Target& target, void (C::*method)(Arguments...)) {
        static_assert(
            (requires { typename Detail::SharedPointerElement<std::remove_cvref_t<Arguments>>::Type; } &&
             ...),
            "Every parameter of an injection method is a std::shared_ptr<X>.");
        // Braces fix the order: the arguments resolve left to right.
        std::tuple<std::remove_cvref_t<Arguments>...> arguments{
            Resolve<typename Detail::SharedPointerElement<std::remove_cvref_t<Arguments>>::Type>()...};
        std::apply([&](auto&&... values) { (target.*method)(std::move(values)...); }, std::move(arguments));
    }

    // A new child scope of this one, configured by `configure` and built at
    // once (its build callbacks and entry points run before this returns).
    // The caller owns the child and disposes it; it is also disposed, first,
    // when this scope is disposed.
    virtual std::shared_ptr<LifetimeScope> CreateChild(std::function<void(ContainerBuilder&)> configure) = 0;

    // The type-erased form of Resolve: a pointer to the object as `type`, or
    // null when `required` is false and nothing is registered.
    virtual std::shared_ptr<void> ResolveErased(const TypeKey* type, bool required) = 0;
};

} // namespace Platform
