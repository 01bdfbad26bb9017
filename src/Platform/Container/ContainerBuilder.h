#pragma once

// Collects a scope's registrations, then builds the scope. Installers and
// scope configurations call it on the main thread; a builder builds once.
//
//   builder.Register<EngineLogger>(Lifetime::Singleton).AsSelf().As<ILogger>();
//   builder.RegisterEntryPoint<Application>().As<IApplication>();
//   builder.RegisterInstance(config).As<IChatParameters>();
//   builder.Register<RootsRectProvider>(Lifetime::Singleton).As<IRootsRectProvider>()
//       .WithParameter("topWindowRoot", topWindowRoot).WithParameter("dockRoot", dockRoot);
//   builder.RegisterFactory<WebViewFactory>([](std::string url) { return std::make_shared<WebView>(url); });
//   builder.RegisterBuildCallback([](IObjectResolver& resolver) {
//   resolver.Resolve<ILogger>()->SetLogLevel(...); });

#include "Platform/Container/Dependencies.h"
#include "Platform/Container/RegistrationBuilder.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Platform {

class LifetimeScope;

namespace Detail {
template <class T> struct IsFunction : std::false_type {};
template <class Signature> struct IsFunction<std::function<Signature>> : std::true_type {};

template <class F>
using FactoryResult = std::conditional_t<std::is_invocable_v<F&, IObjectResolver&, const ParameterList&>,
                                         std::invoke_result<F&, IObjectResolver&, const ParameterList&>,
                                         std::invoke_result<F&, IObjectResolver&>>;
} // namespace Detail

// A factory of objects: called with the resolving scope (and, optionally, the
// registration's parameters), returning a std::shared_ptr to the object.
template <class F>
concept ObjectFactory = (std::is_invocable_v<F&, IObjectResolver&> ||
                         std::is_invocable_v<F&, IObjectResolver&, const ParameterList&>)&&requires {
    typename Detail::SharedPointerElement<typename Detail::FactoryResult<F>::type>::Type;
};

// A function type registered as a service (card factories, the web view
// factory): a std::function specialisation.
template <class Fn>
concept FunctionType = Detail::IsFunction<Fn>::value;

using ScopeCallback = std::function<void(IObjectResolver&)>;

class ContainerBuilder {
public:
    // `parent` is the scope the new scope resolves from when it has no
    // registration of its own; null for a root scope.
    explicit ContainerBuilder(std::shared_ptr<LifetimeScope> parent = nullptr);
    ContainerBuilder(const ContainerBuilder&) = delete;
    ContainerBuilder& operator=(const ContainerBuilder&) = delete;
    ~ContainerBuilder();

    // T made from its declared dependencies (Dependencies.h).
    template <Injectable T> RegistrationBuilder<T> Register(Lifetime lifetime) {
        Detail::Registration& registration = Add<T>(lifetime);
        registration.Factory = [](IObjectResolver& resolver,
                                  const ParameterList& parameters) -> Detail::ErasedPointer {
            return Construct<T>(resolver, parameters);
        };
        return RegistrationBuilder<T>(registration);
    }

    // The object `factory` makes; registered under the class the factory
    // returns (std::shared_ptr<X> registers X). A factory returning null is a
    // ContainerException at resolution.
    template <ObjectFactory F> auto Register(F factory, Lifetime lifetime) {
        using Result = typename Detail::FactoryResult<F>::type;
        using T = typename Detail::SharedPointerElement<Result>::Type;
        Detail::Registration& registration = Add<T>(lifetime);
        registration.Factory = [factory = std::move(factory)](IObjectResolver& resolver,
                                                              const ParameterList& parameters) mutable {
            if constexpr (std::is_invocable_v<F&, IObjectResolver&, const ParameterList&>) {
                return Detail::ErasedPointer(factory(resolver, parameters));
            } else {
                return Detail::ErasedPointer(factory(resolver));
            }
        };
        return RegistrationBuilder<T>(registration);
    }

    // A singleton made when the scope is built: Initialize() (IInitializable)
    // in registration order, then StartAsync (IAsyncStartable) in registration
    // order with the scope's start token; disposed with the scope
    // (IDisposable) in reverse order of creation.
    template <Injectable T> RegistrationBuilder<T> RegisterEntryPoint() {
        RegistrationBuilder<T> result = Register<T>(Lifetime::Singleton);
        _registrations.back()->EntryPoint = true;
        return result;
    }

    template <ObjectFactory F> auto RegisterEntryPoint(F factory) {
        auto result = Register(std::move(factory), Lifetime::Singleton);
        _registrations.back()->EntryPoint = true;
        return result;
    }

    // A ready-made object, resolved as itself by default. The container does
    // not dispose it: its maker owns it. Throws ArgumentNullException
    // "instance" for null.
    template <class T> RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance) {
        ThrowIfNull(instance, "instance");
        Detail::Registration& registration = Add<T>(Lifetime::Singleton);
        registration.Instance = std::move(instance);
        registration.Disposable = nullptr;
        return RegistrationBuilder<T>(registration);
    }

    // A function registered under its own type Fn (a std::function), either
    // the function itself, or a maker called with the resolver once per
    // `lifetime` that returns the function (so the function can keep services
    // it resolved). Resolve<Fn>() gives a std::shared_ptr<Fn>.
    template <FunctionType Fn, class F>
    RegistrationBuilder<Fn> RegisterFactory(F function, Lifetime lifetime = Lifetime::Singleton) {
        if constexpr (std::is_invocable_r_v<Fn, F&, IObjectResolver&>) {
            return Register(
                [maker = std::move(function)](IObjectResolver& resolver) mutable {
                    return std::make_shared<Fn>(maker(resolver));
                },
                lifetime);
        } else {
            static_assert(std::is_convertible_v<F, Fn>,
                          "Give the function itself or a maker from the resolver.");
            Fn converted(std::move(function));
            if (!converted) {
                throw ArgumentNullException("function");
            }
            return RegisterInstance(std::make_shared<Fn>(std::move(converted)));
        }
    }

    // Called once with the new scope after it is built, in registration
    // order, before the entry points are made. A callback that throws aborts
    // the build.
    void RegisterBuildCallback(ScopeCallback callback);
    // Called once with the scope when it is disposed, in registration order,
    // before its objects are disposed (they can still be resolved).
    void RegisterDisposeCallback(ScopeCallback callback);

    // Builds the scope: runs the build callbacks, makes the entry points,
    // initialises and starts them. A failure disposes what was made and
    // propagates. The caller owns the scope and must Dispose it; a second
    // Build throws InvalidOperationException.
    std::shared_ptr<LifetimeScope> Build();

    const std::shared_ptr<LifetimeScope>& Parent() const { return _parent; }

private:
    template <class T> Detail::Registration& Add(Lifetime lifetime) {
        ThrowIfBuilt();
        auto registration = std::make_unique<Detail::Registration>();
        Detail::DescribeImplementation<T>(*registration);
        registration->Lifetime = lifetime;
        _registrations.push_back(std::move(registration));
        return *_registrations.back();
    }

    void ThrowIfBuilt() const;

    std::shared_ptr<LifetimeScope> _parent;
    std::vector<std::unique_ptr<Detail::Registration>> _registrations;
    std::vector<ScopeCallback> _buildCallbacks;
    std::vector<ScopeCallback> _disposeCallbacks;
    bool _built = false;
};

} // namespace Platform
