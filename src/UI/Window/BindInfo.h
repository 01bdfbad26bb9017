#pragma once

// One bound window: the model type it is opened by, its presenter class and
// its view class, with what the window service needs to make them at run
// time. A value type; main thread only, like the service.

#include "Platform/Container/IObjectResolver.h"
#include "Platform/Container/TypeKey.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "UI/Window/IWindowPresenter.h"
#include "UI/Window/IWindowView.h"

#include <concepts>
#include <functional>
#include <memory>

namespace Companion {

template <class TWindowModel, class TWindowPresenter, class TWindowView>
concept WindowTypes = std::derived_from<TWindowPresenter, IWindowPresenterOf<TWindowModel, TWindowView>> &&
    std::derived_from<TWindowView, IWindowView> && std::derived_from<TWindowView, Platform::Component>;

class BindInfo {
public:
    using ModelResolver = std::function<std::shared_ptr<void>(Platform::IObjectResolver&)>;
    using PresenterResolver = std::function<std::shared_ptr<IWindowPresenter>(Platform::IObjectResolver&)>;
    using ViewFinder = std::function<IWindowView*(Platform::GameObject&)>;

    // Throws ArgumentNullException naming "windowType", "windowPresenterType"
    // or "windowViewType" for a missing type.
    BindInfo(const Platform::TypeKey* windowType, const Platform::TypeKey* windowPresenterType,
             const Platform::TypeKey* windowViewType, ModelResolver resolveModel,
             PresenterResolver resolvePresenter, ViewFinder findView)
        : _windowType(windowType), _windowPresenterType(windowPresenterType), _windowViewType(windowViewType),
          _resolveModel(std::move(resolveModel)), _resolvePresenter(std::move(resolvePresenter)),
          _findView(std::move(findView)) {
        Platform::ThrowIfNull(windowType, "windowType");
        Platform::ThrowIfNull(windowPresenterType, "windowPresenterType");
        Platform::ThrowIfNull(windowViewType, "windowViewType");
    }

    template <class TWindowModel, class TWindowPresenter, class TWindowView>
    requires WindowTypes<TWindowModel, TWindowPresenter, TWindowView>
    static BindInfo Of() {
        return BindInfo(
            Platform::KeyOf<TWindowModel>(), Platform::KeyOf<TWindowPresenter>(),
            Platform::KeyOf<TWindowView>(),
            [](Platform::IObjectResolver& resolver) -> std::shared_ptr<void> {
                return resolver.Resolve<TWindowModel>();
            },
            [](Platform::IObjectResolver& resolver) -> std::shared_ptr<IWindowPresenter> {
                return resolver.Resolve<TWindowPresenter>();
            },
            [](Platform::GameObject& view) -> IWindowView* { return view.GetComponent<TWindowView>(); });
    }

    // The model type the window is opened by.
    const Platform::TypeKey* WindowType() const { return _windowType; }
    const Platform::TypeKey* WindowPresenterType() const { return _windowPresenterType; }
    // Its short name is the key of the view's asset.
    const Platform::TypeKey* WindowViewType() const { return _windowViewType; }

    // The model as WindowType, from `resolver`.
    std::shared_ptr<void> ResolveModel(Platform::IObjectResolver& resolver) const {
        return _resolveModel(resolver);
    }
    // A new presenter.
    std::shared_ptr<IWindowPresenter> ResolvePresenter(Platform::IObjectResolver& resolver) const {
        return _resolvePresenter(resolver);
    }
    // The view component on `view` itself (children are not searched), or null.
    IWindowView* FindView(Platform::GameObject& view) const { return _findView(view); }

private:
    const Platform::TypeKey* _windowType;
    const Platform::TypeKey* _windowPresenterType;
    const Platform::TypeKey* _windowViewType;
    ModelResolver _resolveModel;
    PresenterResolver _resolvePresenter;
    ViewFinder _findView;
};

} // namespace Companion
