#pragma once

// The window service of the scene scope: knows each window's binding,
// instantiates its view from the asset keyed by the view class's name, wires
// a new presenter to the model and the view, shows it and keeps the window
// as open until it is closed, unbound or the service is disposed. It owns the
// open windows' presenters and views; the models belong to the container.
// Success is logged at Debug with the service as context.
//
// An opening that fails or is cancelled leaves nothing behind: its entry is
// removed, its view released (also one the asset system delivers after the
// caller stopped waiting) and its presenter disposed, so a later opening
// starts afresh.
//
// Main thread only; not thread-safe.

#include "Common/AssetsProvider/IAssetsProvider.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Container/IObjectResolver.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Scene/Ref.h"
#include "UI/Window/IWindowService.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Companion {

class WindowService : public IWindowService,
                      public Platform::IDisposable,
                      public std::enable_shared_from_this<WindowService> {
public:
    using BindInfo = Companion::BindInfo;
    using Inject = Platform::Dependencies<Platform::IObjectResolver, IAssetsProvider, ILogger,
                                          Platform::Named<Platform::Ref<Platform::Transform>, "parent">>;

    // `parentScope` is the owning scope: models and presenters are resolved
    // from it and views injected from it. Throws ArgumentNullException naming
    // "parentScope", "assetsProvider" or "logger", in that order; `parent`
    // (the default parent of views) may be none.
    WindowService(std::shared_ptr<Platform::IObjectResolver> parentScope,
                  std::shared_ptr<IAssetsProvider> assetsProvider, std::shared_ptr<ILogger> logger,
                  Platform::Ref<Platform::Transform> parent = {});
    ~WindowService() override;

    Platform::Event<const Platform::TypeKey*>& Opened() override { return _opened; }
    Platform::Event<const Platform::TypeKey*>& Closed() override { return _closed; }

    void BindWindow(BindInfo bindInfo) override;
    void UnbindWindow(const Platform::TypeKey* windowType) override;
    Platform::Task<std::shared_ptr<void>>
    OpenWindowAsync(const Platform::TypeKey* windowType,
                    Platform::CancellationToken cancellationToken) override;
    Platform::Task<std::shared_ptr<void>>
    OpenWindowAsync(const Platform::TypeKey* windowType, Platform::Transform* parent,
                    bool instantiateInWorldSpace, Platform::CancellationToken cancellationToken) override;
    bool IsWindowOpen(const Platform::TypeKey* windowType) const override;
    Platform::Task<> CloseWindowAsync(const Platform::TypeKey* windowType,
                                      Platform::CancellationToken cancellationToken) override;

    // Unbinds every bound window (open ones are released without hiding).
    // Called with the scene scope; later calls, and later unbinds, do nothing.
    void Dispose() override;

private:
    struct ActiveWindow {
        std::shared_ptr<void> Model;
        std::shared_ptr<IWindowPresenter> Presenter;
        Platform::Ref<Platform::GameObject> View;
    };

    // Starts an opening, or gives the one under way for the same window.
    Platform::Task<std::shared_ptr<void>> ShareOpening(const Platform::TypeKey* windowType,
                                                       Platform::Ref<Platform::Transform> parent,
                                                       bool instantiateInWorldSpace,
                                                       Platform::CancellationToken cancellationToken);
    // The opening's state travels as parameters: the frame owns what it reads.
    static Platform::Task<std::shared_ptr<void>> OpenCore(std::shared_ptr<WindowService> self,
                                                          const Platform::TypeKey* windowType,
                                                          Platform::Ref<Platform::Transform> parent,
                                                          bool instantiateInWorldSpace,
                                                          Platform::CancellationToken cancellationToken);
    static Platform::Task<> CloseCore(std::shared_ptr<WindowService> self,
                                      const Platform::TypeKey* windowType, ActiveWindow window,
                                      Platform::CancellationToken cancellationToken);
    // The view's instantiation, ended early by `cancellationToken`; a view
    // that arrives after that is released.
    static Platform::Task<Platform::Ref<Platform::GameObject>>
    InstantiateView(std::shared_ptr<IAssetsProvider> assetsProvider, std::string key,
                    Platform::Transform* parent, bool instantiateInWorldSpace,
                    Platform::CancellationToken cancellationToken);

    // The owner's pointer, kept by every suspended opening and closing.
    // Throws InvalidOperationException when no shared_ptr owns the service.
    std::shared_ptr<WindowService> Self();
    void ReleaseView(const Platform::Ref<Platform::GameObject>& view);
    void LogSuccess(const std::string& message);

    std::unordered_map<const Platform::TypeKey*, BindInfo> _bindings;
    std::unordered_map<const Platform::TypeKey*, ActiveWindow> _activeWindows;
    // Openings under way: a second opening of the same window waits for it.
    std::unordered_map<const Platform::TypeKey*, Platform::Task<std::shared_ptr<void>>> _openings;
    // Types bound once and unbound since: unbinding them again does nothing.
    std::unordered_set<const Platform::TypeKey*> _unbound;
    std::shared_ptr<Platform::IObjectResolver> _parentScope;
    std::shared_ptr<IAssetsProvider> _assetsProvider;
    std::shared_ptr<ILogger> _logger;
    Platform::Ref<Platform::Transform> _parent;
    Platform::Event<const Platform::TypeKey*> _opened;
    Platform::Event<const Platform::TypeKey*> _closed;
    bool _disposed = false;
};

} // namespace Companion
