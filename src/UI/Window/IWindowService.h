#pragma once

// Opens and closes windows by their model type. Only the user-interface
// states hold it, so windows never open or close one another. At most one
// window per model type is open; IsOpen is true from the moment an opening
// records its view (before it has finished showing) until a closing starts.
// Every failure of an opening or closing comes through the returned task.
// Main thread only; awaits resume there.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Container/TypeKey.h"
#include "Platform/Core/Event.h"
#include "Platform/Scene/Transform.h"
#include "UI/Window/BindInfo.h"

#include <memory>

namespace Companion {

class IWindowService {
public:
    virtual ~IWindowService() = default;

    // Raised with the model type after a window has been shown.
    virtual Platform::Event<const Platform::TypeKey*>& Opened() = 0;
    // Raised with the model type after a window has been hidden and released.
    virtual Platform::Event<const Platform::TypeKey*>& Closed() = 0;

    // Throws InvalidOperationException "Window 'X' already bound" when the
    // model type is bound.
    template <class TWindowModel, class TWindowPresenter, class TWindowView>
    requires WindowTypes<TWindowModel, TWindowPresenter, TWindowView>
    void Bind() { BindWindow(BindInfo::Of<TWindowModel, TWindowPresenter, TWindowView>()); }

    // Removes the binding, disposing an open window's presenter and releasing
    // its view at once (no hide, no Closed). A type never bound throws
    // InvalidOperationException "Window 'X' is not bound"; unbinding again
    // does nothing.
    template <class TWindowModel> void Unbind() { UnbindWindow(Platform::KeyOf<TWindowModel>()); }

    // Opens the window under the service's default parent. The task gives the
    // model; for a window already open, at once and without a second view.
    template <class TWindowModel>
    Platform::Task<std::shared_ptr<TWindowModel>>
    OpenAsync(Platform::CancellationToken cancellationToken = {}) {
        return CastModel<TWindowModel>(OpenWindowAsync(Platform::KeyOf<TWindowModel>(), cancellationToken));
    }
    // Opens the window's view as the last child of `parent` (a root of the
    // active scene when null).
    template <class TWindowModel>
    Platform::Task<std::shared_ptr<TWindowModel>>
    OpenAsync(Platform::Transform* parent, bool instantiateInWorldSpace,
              Platform::CancellationToken cancellationToken = {}) {
        return CastModel<TWindowModel>(OpenWindowAsync(Platform::KeyOf<TWindowModel>(), parent,
                                                       instantiateInWorldSpace, cancellationToken));
    }

    template <class TWindowModel> bool IsOpen() const {
        return IsWindowOpen(Platform::KeyOf<TWindowModel>());
    }

    // Hides the window, then disposes its presenter and releases its view.
    template <class TWindowModel>
    Platform::Task<> CloseAsync(Platform::CancellationToken cancellationToken = {}) {
        return CloseWindowAsync(Platform::KeyOf<TWindowModel>(), cancellationToken);
    }

    // The same by runtime type, for the templates above.
    virtual void BindWindow(BindInfo bindInfo) = 0;
    virtual void UnbindWindow(const Platform::TypeKey* windowType) = 0;
    virtual Platform::Task<std::shared_ptr<void>>
    OpenWindowAsync(const Platform::TypeKey* windowType, Platform::CancellationToken cancellationToken) = 0;
    virtual Platform::Task<std::shared_ptr<void>>
    OpenWindowAsync(const Platform::TypeKey* windowType, Platform::Transform* parent,
                    bool instantiateInWorldSpace, Platform::CancellationToken cancellationToken) = 0;
    virtual bool IsWindowOpen(const Platform::TypeKey* windowType) const = 0;
    virtual Platform::Task<> CloseWindowAsync(const Platform::TypeKey* windowType,
                                              Platform::CancellationToken cancellationToken) = 0;

private:
    template <class TWindowModel>
    static Platform::Task<std::shared_ptr<TWindowModel>>
    CastModel(Platform::Task<std::shared_ptr<void>> opening) {
        std::shared_ptr<void> model = co_await opening;
        co_return std::static_pointer_cast<TWindowModel>(std::move(model));
    }
};

} // namespace Companion
