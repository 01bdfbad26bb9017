/*
 * Turns a bound window type into a shown window and takes it down again, with opening and closing
 * run as coroutines that hold a shared_ptr to the service while suspended. BindWindow must come
 * first. An opening then passes from ShareOpening to OpenCore, which resolves the model and
 * presenter, waits for InstantiateView and records the window in _activeWindows before showing it.
 * Closing, unbinding and disposal take the entry out of that map before they dispose the
 * presenter. Because they can run while an opening is suspended, OpenCore checks the shared state
 * again once the view arrives.
 */
#include "UI/Window/WindowService.h"

#include "UI/Window/ObjectInjection.h"

#include "Platform/Async/Forget.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Core/CollectionPool.h"
#include "Platform/Core/Exceptions.h"

#include <exception>
#include <vector>

namespace Companion {

namespace {

std::string NameOf(const Platform::TypeKey* type) {
    return std::string(type->Name);
}

// False both for an empty reference and for an object already marked for destruction, so callers
// can skip the release in either case.
bool IsLive(const Platform::Ref<Platform::GameObject>& view) {
    return view && !view->IsDestroyRequested();
}

// Hands the instantiation's outcome to `outcome`, or releases a view that
// nobody waits for any more.
Platform::Task<> DeliverView(Platform::Task<Platform::Ref<Platform::GameObject>> instantiation,
                             Platform::TaskCompletionSource<Platform::Ref<Platform::GameObject>> outcome,
                             std::shared_ptr<IAssetsProvider> assetsProvider) {
    Platform::Ref<Platform::GameObject> view;
    try {
        view = co_await instantiation;
    } catch (...) {
        // If the waiter was cancelled first, this attempt has no effect and the late failure is
        // dropped.
        outcome.TrySetException(std::current_exception());
        co_return;
    }
    // TrySetResult fails only when the outcome was already settled, here by cancellation. No
    // opening will then receive the view, so it has to be released here or it would stay in the
    // scene.
    if (!outcome.TrySetResult(view) && IsLive(view)) {
        assetsProvider->ReleaseInstance(view.Get());
    }
}

} // namespace

WindowService::WindowService(std::shared_ptr<Platform::IObjectResolver> parentScope,
                             std::shared_ptr<IAssetsProvider> assetsProvider, std::shared_ptr<ILogger> logger,
                             Platform::Ref<Platform::Transform> parent)
    : _parentScope(std::move(parentScope)), _assetsProvider(std::move(assetsProvider)),
      _logger(std::move(logger)), _parent(std::move(parent)) {
    // The checks read the members because the parameters have already been moved from.
    Platform::ThrowIfNull(_parentScope, "parentScope");
    Platform::ThrowIfNull(_assetsProvider, "assetsProvider");
    Platform::ThrowIfNull(_logger, "logger");
}

WindowService::~WindowService() = default;

// Locking the weak pointer gives null when no shared_ptr owns the object, which is turned into a
// descriptive exception.
std::shared_ptr<WindowService> WindowService::Self() {
    std::shared_ptr<WindowService> self = weak_from_this().lock();
    if (!self) {
        throw Platform::InvalidOperationException("The window service must be owned by a shared_ptr.");
    }
    return self;
}

void WindowService::BindWindow(BindInfo bindInfo) {
    // Read before bindInfo is moved into the map, since the key is needed for the insertion and
    // for the messages after it.
    const Platform::TypeKey* type = bindInfo.WindowType();
    if (_bindings.contains(type)) {
        throw Platform::InvalidOperationException("Window '" + NameOf(type) + "' already bound");
    }
    if (!_bindings.emplace(type, std::move(bindInfo)).second) {
        throw Platform::InvalidOperationException("Failed to bind window '" + NameOf(type) +
                                                  "'. Could not add binding");
    }
    // Keeps _unbound free of types that are bound again, so a type is never in both collections.
    _unbound.erase(type);
    LogSuccess("Successfully bound window '" + NameOf(type) + "'");
}

void WindowService::UnbindWindow(const Platform::TypeKey* windowType) {
    Platform::ThrowIfNull(windowType, "windowType");
    if (!_bindings.contains(windowType)) {
        // The scope's disposal unbinds each window twice (its registration's
        // callback and Dispose); the second time is not an error.
        if (_disposed || _unbound.contains(windowType)) {
            return;
        }
        throw Platform::InvalidOperationException("Window '" + NameOf(windowType) + "' is not bound");
    }
    // The binding goes even when the window is not open. An opening still waiting for its view
    // notices the missing binding when it resumes and fails.
    _bindings.erase(windowType);
    _unbound.insert(windowType);
    auto active = _activeWindows.find(windowType);
    if (active == _activeWindows.end()) {
        return;
    }
    // The entry is moved out and erased before the presenter is disposed, so code called from
    // Dispose already sees the window as not open.
    ActiveWindow window = std::move(active->second);
    _activeWindows.erase(active);
    window.Presenter->Dispose();
    ReleaseView(window.View);
    LogSuccess("Successfully unbound window '" + NameOf(windowType) + "'");
}

Platform::Task<std::shared_ptr<void>>
WindowService::OpenWindowAsync(const Platform::TypeKey* windowType,
                               Platform::CancellationToken cancellationToken) {
    return ShareOpening(windowType, _parent, false, std::move(cancellationToken));
}

Platform::Task<std::shared_ptr<void>>
WindowService::OpenWindowAsync(const Platform::TypeKey* windowType, Platform::Transform* parent,
                               bool instantiateInWorldSpace, Platform::CancellationToken cancellationToken) {
    // The given parent is used as it is: a null one means no parent and does not fall back to
    // _parent.
    return ShareOpening(windowType, Platform::Ref<Platform::Transform>(parent), instantiateInWorldSpace,
                        std::move(cancellationToken));
}

Platform::Task<std::shared_ptr<void>>
WindowService::ShareOpening(const Platform::TypeKey* windowType, Platform::Ref<Platform::Transform> parent,
                            bool instantiateInWorldSpace, Platform::CancellationToken cancellationToken) {
    // A caller that joins gets the same task, so its own parent, world-space flag and token are
    // ignored. Only the first caller's token can cancel the shared opening.
    if (auto pending = _openings.find(windowType); pending != _openings.end()) {
        return pending->second;
    }
    Platform::Task<std::shared_ptr<void>> opening = OpenCore(
        Self(), windowType, std::move(parent), instantiateInWorldSpace, std::move(cancellationToken));
    // An opening that finished without suspending has already passed its own erase. Adding it now
    // would leave a finished task in the map, and later openings would get that old result even
    // after the window was closed.
    if (!opening.IsCompleted()) {
        // OpenCore forgets it when it ends.
        _openings.emplace(windowType, opening);
    }
    return opening;
}

// Turns true once the view is recorded, before its show has finished, and false as soon as a close
// starts, before its hide has finished.
bool WindowService::IsWindowOpen(const Platform::TypeKey* windowType) const {
    return _activeWindows.contains(windowType);
}

Platform::Task<> WindowService::CloseWindowAsync(const Platform::TypeKey* windowType,
                                                 Platform::CancellationToken cancellationToken) {
    // Taken before the map is touched, so a service without a shared owner throws here with the
    // window still recorded.
    std::shared_ptr<WindowService> self = Self();
    auto active = _activeWindows.find(windowType);
    if (active == _activeWindows.end()) {
        return Platform::Task<>::FromException(std::make_exception_ptr(Platform::InvalidOperationException(
            "Failed to close window '" + NameOf(windowType) + "'. Not found in active windows")));
    }
    ActiveWindow window = std::move(active->second);
    // Removed before the hide starts. A second close during the hide therefore gets the "not
    // found" failure, and a new opening can start without meeting the old entry.
    if (_activeWindows.erase(windowType) != 1) {
        return Platform::Task<>::FromException(std::make_exception_ptr(Platform::InvalidOperationException(
            "Failed to close the window '" + NameOf(windowType) + "'. Removal from active windows failed")));
    }
    return CloseCore(std::move(self), windowType, std::move(window), std::move(cancellationToken));
}

Platform::Task<std::shared_ptr<void>> WindowService::OpenCore(std::shared_ptr<WindowService> self,
                                                              const Platform::TypeKey* windowType,
                                                              Platform::Ref<Platform::Transform> parent,
                                                              bool instantiateInWorldSpace,
                                                              Platform::CancellationToken cancellationToken) {
    const std::string name = NameOf(windowType);
    // An already open window gives its stored model without a new view or another Opened event,
    // and the requested parent is ignored.
    if (auto active = self->_activeWindows.find(windowType); active != self->_activeWindows.end()) {
        co_return active->second.Model;
    }
    auto binding = self->_bindings.find(windowType);
    if (binding == self->_bindings.end()) {
        throw Platform::InvalidOperationException("Binding for " + name + " not found");
    }
    // Copied: an unbind while the view loads must not pull it from under us.
    const BindInfo bindInfo = binding->second;
    // Both are resolved before the view is requested, so a failure here leaves no view to release
    // and no entry to remove.
    std::shared_ptr<void> model = bindInfo.ResolveModel(*self->_parentScope);
    std::shared_ptr<IWindowPresenter> presenter = bindInfo.ResolvePresenter(*self->_parentScope);
    if (!presenter) {
        throw Platform::InvalidCastException("The presenter of '" + name + "' is not a window presenter.");
    }

    const std::string key(bindInfo.WindowViewType()->Name);
    // Declared outside the try so that the failure path can reach it. It stays empty until the
    // instantiation delivers, and ReleaseView ignores an empty reference.
    Platform::Ref<Platform::GameObject> view;
    bool recorded = false;
    std::exception_ptr failure;
    try {
        Platform::Task<Platform::Ref<Platform::GameObject>> instantiation = InstantiateView(
            self->_assetsProvider, key, parent.Get(), instantiateInWorldSpace, cancellationToken);
        view = co_await instantiation;
        if (!IsLive(view)) {
            throw Platform::InvalidOperationException("The view of '" + name +
                                                      "' was destroyed while loading");
        }
        // Tested before the binding because disposal also empties _bindings; in the other order a
        // disposed service would be reported as an unbound window.
        if (self->_disposed) {
            throw Platform::ObjectDisposedException("The window service was disposed while '" + name +
                                                    "' was opening");
        }
        // An unbind meanwhile took the window away: recording it now would
        // leave an entry nothing disposes.
        if (!self->_bindings.contains(windowType)) {
            throw Platform::InvalidOperationException("Window '" + name +
                                                      "' was unbound while it was opening");
        }
        // Injection comes before the presenter is given the view, so the view's components have
        // their dependencies when BindView and Initialize run.
        ObjectInjection::InjectObject(*view, *self->_parentScope);
        // Recorded before the show, so a close or unbind can already take the window while
        // ShowAsync is suspended. If an entry exists, emplace leaves it alone and `recorded` stays
        // false, so the cleanup does not remove it.
        if (!self->_activeWindows.emplace(windowType, ActiveWindow{model, presenter, view}).second) {
            throw Platform::InvalidOperationException("Unable to open the window '" + name +
                                                      "'. Failed to add to active windows");
        }
        recorded = true;
        IWindowView* viewComponent = bindInfo.FindView(*view);
        if (viewComponent == nullptr) {
            throw Platform::InvalidOperationException("Cannot find component of type '" + key +
                                                      "' for key '" + key + "'");
        }
        // The presenter gets its model, then its view, and is initialized only when it has both;
        // showing comes last.
        presenter->BindModel(model, windowType);
        presenter->BindView(viewComponent);
        presenter->Initialize();
        Platform::Task<> show = presenter->ShowAsync(cancellationToken);
        co_await show;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached by load, injection, binding and show failures, and by cancellation. An unbind during
    // the show has already disposed this presenter, so its Dispose must tolerate a second call.
    if (failure) {
        if (recorded) {
            // Only our own entry: a close or unbind may have taken it meanwhile.
            auto entry = self->_activeWindows.find(windowType);
            if (entry != self->_activeWindows.end() && entry->second.Presenter == presenter) {
                self->_activeWindows.erase(entry);
            }
        }
        self->ReleaseView(view);
        presenter->Dispose();
        // Removed before the exception leaves, so the next opening starts a new attempt instead of
        // joining this failed one.
        self->_openings.erase(windowType);
        std::rethrow_exception(failure);
    }
    // Removed before Opened is raised: a handler that opens the same window gets the model from
    // _activeWindows rather than the task that is still running this handler.
    self->_openings.erase(windowType);
    self->LogSuccess("Successfully opened window '" + name + "'");
    self->_opened.Invoke(windowType);
    co_return model;
}

Platform::Task<> WindowService::CloseCore(std::shared_ptr<WindowService> self,
                                          const Platform::TypeKey* windowType, ActiveWindow window,
                                          Platform::CancellationToken cancellationToken) {
    // A view that is already gone still counts as a successful close: HideAsync is skipped, but
    // Closed is raised.
    if (!IsLive(window.View)) {
        // Its scene went first: there is nothing to hide or release.
        window.Presenter->Dispose();
        self->LogSuccess("Successfully closed window '" + NameOf(windowType) + "'");
        self->_closed.Invoke(windowType);
        co_return;
    }
    std::exception_ptr failure;
    try {
        Platform::Task<> hide = window.Presenter->HideAsync(cancellationToken);
        co_await hide;
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs whether the hide succeeded, failed or was cancelled, because the entry has left
    // _activeWindows and nothing else would clean up. After a failed hide the caller gets the
    // exception and Closed is not raised.
    window.Presenter->Dispose();
    // A view destroyed meanwhile (its scene unloaded) has nothing to release.
    self->ReleaseView(window.View);
    if (failure) {
        std::rethrow_exception(failure);
    }
    self->LogSuccess("Successfully closed window '" + NameOf(windowType) + "'");
    self->_closed.Invoke(windowType);
}

Platform::Task<Platform::Ref<Platform::GameObject>>
WindowService::InstantiateView(std::shared_ptr<IAssetsProvider> assetsProvider, std::string key,
                               Platform::Transform* parent, bool instantiateInWorldSpace,
                               Platform::CancellationToken cancellationToken) {
    // A token cancelled beforehand ends the call before any view is requested.
    cancellationToken.ThrowIfCancellationRequested();
    // The asset system's operation is not cancellable: wait for it without
    // the token, so that a view it still delivers can be released.
    Platform::Task<Platform::Ref<Platform::GameObject>> instantiation = assetsProvider->InstantiateAsync(
        key, parent, instantiateInWorldSpace, Platform::CancellationToken::None());
    Platform::TaskCompletionSource<Platform::Ref<Platform::GameObject>> outcome;
    // Cancellation and delivery compete for the same outcome and the first to settle it wins. A
    // cancelled wait ends at once, while DeliverView keeps running to deal with the view.
    Platform::CancellationTokenRegistration registration =
        cancellationToken.Register([outcome]() mutable { outcome.TrySetCanceled(); });
    Platform::Forget(DeliverView(std::move(instantiation), outcome, std::move(assetsProvider)));
    Platform::Task<Platform::Ref<Platform::GameObject>> arrival = outcome.Task();
    Platform::Ref<Platform::GameObject> view = co_await arrival;
    co_return view;
}

void WindowService::ReleaseView(const Platform::Ref<Platform::GameObject>& view) {
    if (IsLive(view)) {
        _assetsProvider->ReleaseInstance(view.Get());
    }
}

void WindowService::LogSuccess(const std::string& message) {
    if (_logger->IsEnabled(LogLevel::Debug)) {
        _logger->Debug(message, nullptr, this);
    }
}

void WindowService::Dispose() {
    if (_disposed) {
        return;
    }
    Platform::PooledObject<std::vector<const Platform::TypeKey*>> types =
        Platform::CollectionPool<std::vector<const Platform::TypeKey*>>::GetPooled();
    // The types are copied first because UnbindWindow erases from _bindings, which would
    // invalidate an iterator over it.
    for (const auto& [type, bindInfo] : _bindings) {
        types->push_back(type);
    }
    std::exception_ptr failure;
    for (const Platform::TypeKey* type : *types) {
        try {
            UnbindWindow(type);
        } catch (...) {
            // Only the first failure is kept for the end, so one failing presenter does not stop
            // the other windows from being unbound.
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    // From here an opening that is still waiting for its view fails when it resumes, and unbinding
    // an unknown type returns quietly.
    _disposed = true;
    // Whatever is still recorded goes too, so no presenter or view outlives
    // the service.
    std::vector<ActiveWindow> remaining;
    // Moved into a local list and cleared from the map first, so a presenter that calls back into
    // the service while being disposed cannot disturb this loop.
    for (auto& [type, window] : _activeWindows) {
        remaining.push_back(std::move(window));
    }
    _activeWindows.clear();
    for (ActiveWindow& window : remaining) {
        try {
            window.Presenter->Dispose();
        } catch (...) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
        ReleaseView(window.View);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace Companion
