#pragma once

// The base of every window view: a component that shows and hides its
// object. A new show or hide cancels the one in progress, and so does the
// object's destruction; a cancelled show ends with the object inactive, a
// cancelled hide with it active, both completing normally. Other failures
// reach the caller. Main thread only.

#include "Platform/Scene/Component.h"
#include "UI/Window/IWindowView.h"

#include <optional>

namespace Companion {

class BaseWindowView : public Platform::Component, public IWindowView {
public:
    Platform::Task<> ShowAsync(Platform::CancellationToken cancellationToken) final;
    Platform::Task<> HideAsync(Platform::CancellationToken cancellationToken) final;

protected:
    // Activates or deactivates the view's object.
    virtual void SetActiveInternal(bool isActive);
    // The window's appear and disappear animation.
    virtual Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) = 0;
    virtual Platform::Task<> HideInternalAsync(Platform::CancellationToken cancellationToken) = 0;
    virtual void OnDestroyInternal() {}

    void OnDestroy() final;

private:
    // Cancels the show or hide in progress; the token of the new one.
    Platform::CancellationToken BeginVisibilityChange(const Platform::CancellationToken& cancellationToken);

    std::optional<Platform::CancellationTokenSource> _visibilityChangeTokenSource;
};

} // namespace Companion
