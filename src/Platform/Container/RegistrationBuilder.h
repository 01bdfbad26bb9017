#pragma once

// The handle a registration call returns, for chaining what the registration
// is exposed as and what it is given:
//   builder.Register<EngineLogger>(Lifetime::Singleton).AsSelf().As<ILogger>();
// A registration exposed as nothing is exposed as its own class. Used on the
// main thread while the scope is configured.

#include "Platform/Container/IAsyncStartable.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Container/Registration.h"
#include "Platform/Core/IDisposable.h"

#include <string>
#include <type_traits>

namespace Platform {

template <class T> class RegistrationBuilder {
public:
    explicit RegistrationBuilder(Detail::Registration& registration) : _registration(&registration) {}

    // Resolvable as each of Is (each a base of T, or T itself).
    template <class... Is> RegistrationBuilder& As() {
        static_assert(sizeof...(Is) > 0, "Name at least one type.");
        static_assert((std::is_convertible_v<T*, Is*> && ...),
                      "T must derive from every type it is exposed as.");
        (Expose<Is>(), ...);
        return *this;
    }

    // Resolvable as T itself.
    RegistrationBuilder& AsSelf() {
        Expose<T>();
        return *this;
    }

    // Stands for "every interface T implements": list them, since C++ cannot
    // enumerate bases. The lifecycle interfaces need no listing: a T that is
    // IInitializable or IAsyncStartable becomes an entry point of the scope.
    template <class... Is> RegistrationBuilder& AsImplementedInterfaces() {
        if constexpr (sizeof...(Is) > 0) {
            As<Is...>();
        }
        if (_registration->Initializable != nullptr || _registration->Startable != nullptr) {
            _registration->EntryPoint = true;
        }
        return *this;
    }

    // A value the constructor or factory reads by `name` (Named<V, "name"> in
    // an Inject list, or ParameterList::Get<V>(name) in a factory).
    template <class V> RegistrationBuilder& WithParameter(std::string name, V value) {
        _registration->Parameters.Add(std::move(name), std::move(value));
        return *this;
    }

    // A value matched by its type: a std::shared_ptr<X> given to the
    // constructor's plain dependency X instead of resolving X.
    template <class V> RegistrationBuilder& WithParameter(V value) {
        _registration->Parameters.AddByType(std::move(value));
        return *this;
    }

private:
    template <class I> void Expose() {
        Detail::Caster cast = nullptr;
        if constexpr (!std::is_same_v<I, T>) {
            cast = &Detail::CastTo<T, I>;
        }
        for (Detail::Exposure& exposure : _registration->Exposures) {
            if (exposure.Type == KeyOf<I>()) {
                return;
            }
        }
        _registration->Exposures.push_back(Detail::Exposure{KeyOf<I>(), cast});
        if constexpr (std::is_same_v<I, IInitializable> || std::is_same_v<I, IAsyncStartable>) {
            _registration->EntryPoint = true;
        }
    }

    Detail::Registration* _registration;
};

namespace Detail {

// Fills in the parts of a registration that follow from T alone.
template <class T> void DescribeImplementation(Registration& registration) {
    registration.Implementation = KeyOf<T>();
    if constexpr (std::is_convertible_v<T*, IInitializable*>) {
        registration.Initializable = &AsInterface<T, IInitializable>;
    }
    if constexpr (std::is_convertible_v<T*, IAsyncStartable*>) {
        registration.Startable = &AsInterface<T, IAsyncStartable>;
    }
    if constexpr (std::is_convertible_v<T*, IDisposable*>) {
        registration.Disposable = &AsInterface<T, IDisposable>;
    }
}

} // namespace Detail
} // namespace Platform
