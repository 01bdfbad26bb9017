#pragma once

// The one project-wide object through which the application-wide side
// reaches the user-interface machine and the scope of the scene it lives in.
// Written once by the initialisation state after the scene has loaded, read
// afterwards; both are null until then. Main thread only.

#include "ApplicationUI/IApplicationUI.h"
#include "Platform/Container/LifetimeScope.h"

#include <memory>

namespace Companion {

class IApplicationUIScopeFacade {
public:
    virtual ~IApplicationUIScopeFacade() = default;

    virtual std::shared_ptr<IApplicationUI> ApplicationUI() const = 0;
    virtual void SetApplicationUI(std::shared_ptr<IApplicationUI> applicationUI) = 0;
    virtual std::shared_ptr<Platform::LifetimeScope> Scope() const = 0;
    virtual void SetScope(std::shared_ptr<Platform::LifetimeScope> scope) = 0;
};

} // namespace Companion
