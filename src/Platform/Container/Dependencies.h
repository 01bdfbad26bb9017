#pragma once

// Constructor dependencies, declared once per type:
//
//   class Browser : public IBrowser {
//   public:
//       using Inject = Dependencies<WebViewFactory, ILogger>;
//       Browser(std::shared_ptr<WebViewFactory> webViewFactory, std::shared_ptr<ILogger> logger);
//   };
//
// A plain type X arrives as std::shared_ptr<X>: a registration's parameter of
// that type when it supplies one, otherwise resolved as X. Named<V, "name">
// arrives as a V: the registration's parameter of that name (a value of
// another type is an InvalidCastException), otherwise, when V is a
// std::shared_ptr<X>, resolved as X. A class that cannot carry the alias gets
// a specialisation of InjectTraits instead; a class without either is built
// with its default constructor.

#include "Platform/Container/IObjectResolver.h"
#include "Platform/Container/ParameterList.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace Platform {

template <class... Ds> struct Dependencies {};

// A string usable as a template argument.
template <std::size_t N> struct FixedString {
    constexpr FixedString(const char (&text)[N]) { std::copy_n(text, N, Value); }
    constexpr std::string_view View() const { return {Value, N - 1}; }
    char Value[N]{};
};

template <class V, FixedString Name> struct Named {};

// Specialise with `using Type = Dependencies<...>;` for a class you cannot edit.
template <class T> struct InjectTraits {};

template <class T>
requires requires {
    typename T::Inject;
}
struct InjectTraits<T> {
    using Type = typename T::Inject;
};

namespace Detail {

template <class D> struct Dependency {
    using Argument = std::shared_ptr<D>;
    static bool Takes(std::string_view name, const TypeKey* type) {
        return name.empty() && type == KeyOf<Argument>();
    }
    static Argument Get(IObjectResolver& resolver, const ParameterList& parameters, std::string_view) {
        if (!parameters.Empty()) {
            if (const Argument* supplied = parameters.TryGetByType<Argument>()) {
                return *supplied;
            }
        }
        return resolver.Resolve<D>();
    }
};

template <class V, FixedString Name> struct Dependency<Named<V, Name>> {
    using Argument = V;
    static bool Takes(std::string_view name, const TypeKey*) { return name == Name.View(); }
    static Argument Get(IObjectResolver& resolver, const ParameterList& parameters, std::string_view reader) {
        if (const V* supplied = parameters.TryGet<V>(Name.View(), reader)) {
            return *supplied;
        }
        if constexpr (requires { typename SharedPointerElement<V>::Type; }) {
            return resolver.Resolve<typename SharedPointerElement<V>::Type>();
        } else {
            throw ContainerException("No parameter named '" + std::string(Name.View()) + "' for " +
                                     std::string(reader));
        }
    }
};

template <class T, class... Ds>
std::shared_ptr<T> ConstructFrom(IObjectResolver& resolver, const ParameterList& parameters,
                                 Dependencies<Ds...>*) {
    static_assert(std::is_constructible_v<T, typename Dependency<Ds>::Argument...>,
                  "The class's constructor does not take the dependencies its Inject alias declares.");
    constexpr std::string_view reader = TypeName<T>();
    // A value nothing takes is a misspelt name or a wrong type: say so rather
    // than resolve the dependency behind the caller's back.
    parameters.ForEach([&](std::string_view name, const TypeKey* type) {
        if (!(Dependency<Ds>::Takes(name, type) || ...)) {
            throw ContainerException((name.empty() ? "Parameter of type " + std::string(type->FullName)
                                                   : "Parameter '" + std::string(name) + "'") +
                                     " is not taken by " + std::string(reader));
        }
    });
    // Braces fix the order: dependencies resolve (and are made) left to right.
    std::tuple<typename Dependency<Ds>::Argument...> arguments{
        Dependency<Ds>::Get(resolver, parameters, reader)...};
    return std::apply([](auto&&... values) { return std::make_shared<T>(std::move(values)...); },
                      std::move(arguments));
}

} // namespace Detail

template <class T>
concept Injectable = requires {
    typename InjectTraits<T>::Type;
}
|| std::is_default_constructible_v<T>;

// Makes a T from its declared dependencies. Called by the container on the
// main thread; errors of resolution and of the constructor pass through.
template <Injectable T>
std::shared_ptr<T> Construct(IObjectResolver& resolver, const ParameterList& parameters) {
    if constexpr (requires { typename InjectTraits<T>::Type; }) {
        return Detail::ConstructFrom<T>(resolver, parameters,
                                        static_cast<typename InjectTraits<T>::Type*>(nullptr));
    } else {
        if (!parameters.Empty()) {
            throw ContainerException(std::string(TypeName<T>()) + " takes no parameters");
        }
        return std::make_shared<T>();
    }
}

} // namespace Platform
