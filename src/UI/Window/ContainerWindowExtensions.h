#pragma once

// The registrations a window's installer makes in the scene scope:
//
//   ContainerWindowExtensions::RegisterWindow<IChat, Chat, ChatPresenter, ChatView>(&builder);
//
// registers the model (exposed as its interface) and a presenter made anew
// at every resolution, and adds the callbacks that bind the window when the
// scope is built and unbind it when the scope is disposed. In a scope without
// a window service both callbacks do nothing. Every operation throws
// ArgumentNullException ("builder") for a null builder. Main thread only,
// while the scope is configured.

#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/Lifetime.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/Ref.h"
#include "UI/Window/IWindowService.h"
#include "UI/Window/WindowService.h"

#include <functional>
#include <memory>
#include <utility>

namespace Companion {

class ContainerWindowExtensions {
public:
    ContainerWindowExtensions() = delete;

    template <class T> using Implementation = std::function<std::shared_ptr<T>(Platform::IObjectResolver&)>;
    template <class TModel, class TPresenter>
    using WindowRegistration =
        std::pair<Platform::RegistrationBuilder<TModel>, Platform::RegistrationBuilder<TPresenter>>;

    // WindowService as an entry point exposed as IWindowService, with
    // `parent` as the default parent of views.
    static Platform::RegistrationBuilder<WindowService>
    RegisterWindowService(Platform::ContainerBuilder* builder, Platform::Transform* parent) {
        Platform::ThrowIfNull(builder, "builder");
        return builder->RegisterEntryPoint<WindowService>().As<IWindowService>().WithParameter(
            "parent", Platform::Ref<Platform::Transform>(parent));
    }

    // The same with the parent given by `value` when the service is made.
    static Platform::RegistrationBuilder<WindowService>
    RegisterWindowService(Platform::ContainerBuilder* builder,
                          std::function<Platform::Transform*(Platform::IObjectResolver&)> value) {
        Platform::ThrowIfNull(builder, "builder");
        if (!value) {
            throw Platform::ArgumentNullException("value");
        }
        return builder
            ->RegisterEntryPoint([value = std::move(value)](Platform::IObjectResolver& resolver) {
                return std::make_shared<WindowService>(
                    resolver.Resolve<Platform::IObjectResolver>(), resolver.Resolve<IAssetsProvider>(),
                    resolver.Resolve<ILogger>(), Platform::Ref<Platform::Transform>(value(resolver)));
            })
            .As<IWindowService>();
    }

    // The model TWindowModel exposed as TWindowInterface (made by
    // `windowImplementation` when given), then RegisterWindowPresenter.
    template <class TWindowInterface, class TWindowModel, class TWindowPresenter, class TWindowView>
    requires std::derived_from<TWindowModel, TWindowInterface> &&
        WindowTypes<TWindowInterface, TWindowPresenter, TWindowView>
    static WindowRegistration<TWindowModel, TWindowPresenter>
    RegisterWindow(Platform::ContainerBuilder* builder,
                   Implementation<TWindowModel> windowImplementation = {},
                   Implementation<TWindowPresenter> presenterImplementation = {},
                   Platform::Lifetime lifetime = Platform::Lifetime::Singleton) {
        return RegisterModelAndPresenter<TWindowInterface, TWindowModel, TWindowPresenter, TWindowView>(
            builder, std::move(windowImplementation), std::move(presenterImplementation), lifetime, false);
    }

    // The model exposed as its own type.
    template <class TWindowModel, class TWindowPresenter, class TWindowView>
    requires WindowTypes<TWindowModel, TWindowPresenter, TWindowView>
    static WindowRegistration<TWindowModel, TWindowPresenter>
    RegisterWindow(Platform::ContainerBuilder* builder,
                   Implementation<TWindowModel> windowImplementation = {},
                   Implementation<TWindowPresenter> presenterImplementation = {},
                   Platform::Lifetime lifetime = Platform::Lifetime::Singleton) {
        return RegisterModelAndPresenter<TWindowModel, TWindowModel, TWindowPresenter, TWindowView>(
            builder, std::move(windowImplementation), std::move(presenterImplementation), lifetime, false);
    }

    // As RegisterWindow, with the model an entry point: made when the scope
    // is built and given its start-up and disposal calls (always a singleton).
    template <class TWindowInterface, class TWindowModel, class TWindowPresenter, class TWindowView>
    requires std::derived_from<TWindowModel, TWindowInterface> &&
        WindowTypes<TWindowInterface, TWindowPresenter, TWindowView>
    static WindowRegistration<TWindowModel, TWindowPresenter>
    RegisterEntryPointWindow(Platform::ContainerBuilder* builder,
                             Implementation<TWindowModel> windowImplementation = {},
                             Implementation<TWindowPresenter> presenterImplementation = {},
                             Platform::Lifetime lifetime = Platform::Lifetime::Singleton) {
        return RegisterModelAndPresenter<TWindowInterface, TWindowModel, TWindowPresenter, TWindowView>(
            builder, std::move(windowImplementation), std::move(presenterImplementation), lifetime, true);
    }

    template <class TWindowModel, class TWindowPresenter, class TWindowView>
    requires WindowTypes<TWindowModel, TWindowPresenter, TWindowView>
    static WindowRegistration<TWindowModel, TWindowPresenter>
    RegisterEntryPointWindow(Platform::ContainerBuilder* builder,
                             Implementation<TWindowModel> windowImplementation = {},
                             Implementation<TWindowPresenter> presenterImplementation = {},
                             Platform::Lifetime lifetime = Platform::Lifetime::Singleton) {
        return RegisterModelAndPresenter<TWindowModel, TWindowModel, TWindowPresenter, TWindowView>(
            builder, std::move(windowImplementation), std::move(presenterImplementation), lifetime, true);
    }

    // TWindowPresenter, new at every resolution (made by `implementation`
    // when given), plus the callbacks that Bind and Unbind the window on the
    // scope's IWindowService.
    template <class TWindowModel, class TWindowPresenter, class TWindowView>
    requires WindowTypes<TWindowModel, TWindowPresenter, TWindowView>
    static Platform::RegistrationBuilder<TWindowPresenter>
    RegisterWindowPresenter(Platform::ContainerBuilder* builder,
                            Implementation<TWindowPresenter> implementation = {}) {
        Platform::ThrowIfNull(builder, "builder");
        Platform::RegistrationBuilder<TWindowPresenter> presenter = Register<TWindowPresenter>(
            *builder, std::move(implementation), Platform::Lifetime::Transient, false);
        presenter.AsSelf();
        builder->RegisterBuildCallback([](Platform::IObjectResolver& resolver) {
            if (auto service = resolver.TryResolve<IWindowService>()) {
                service->Bind<TWindowModel, TWindowPresenter, TWindowView>();
            }
        });
        builder->RegisterDisposeCallback([](Platform::IObjectResolver& resolver) {
            if (auto service = resolver.TryResolve<IWindowService>()) {
                service->Unbind<TWindowModel>();
            }
        });
        return presenter;
    }

private:
    // The model, exposed as TExposed (itself when that is the model's type),
    // and its presenter with the window's bind and unbind callbacks.
    template <class TExposed, class TWindowModel, class TWindowPresenter, class TWindowView>
    static WindowRegistration<TWindowModel, TWindowPresenter>
    RegisterModelAndPresenter(Platform::ContainerBuilder* builder,
                              Implementation<TWindowModel> windowImplementation,
                              Implementation<TWindowPresenter> presenterImplementation,
                              Platform::Lifetime lifetime, bool entryPoint) {
        Platform::ThrowIfNull(builder, "builder");
        auto model = Register<TWindowModel>(*builder, std::move(windowImplementation), lifetime, entryPoint);
        if constexpr (std::same_as<TExposed, TWindowModel>) {
            model.AsSelf();
        } else {
            model.template As<TExposed>();
        }
        auto presenter = RegisterWindowPresenter<TExposed, TWindowPresenter, TWindowView>(
            builder, std::move(presenterImplementation));
        return {model, presenter};
    }

    // Made by `implementation` when given, else from T's declared dependencies.
    template <class T>
    static Platform::RegistrationBuilder<T> Register(Platform::ContainerBuilder& builder,
                                                     Implementation<T> implementation,
                                                     Platform::Lifetime lifetime, bool entryPoint) {
        if (implementation) {
            return entryPoint ? builder.RegisterEntryPoint(std::move(implementation))
                              : builder.Register(std::move(implementation), lifetime);
        }
        if constexpr (Platform::Injectable<T>) {
            return entryPoint ? builder.RegisterEntryPoint<T>() : builder.Register<T>(lifetime);
        } else {
            throw Platform::ArgumentNullException("implementation",
                                                  std::string(Platform::TypeName<T>()) +
                                                      " needs a factory: it declares no dependencies.");
        }
    }
};

} // namespace Companion
