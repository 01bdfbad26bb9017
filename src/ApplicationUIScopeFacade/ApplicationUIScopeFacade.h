/*
 * Keeps shared ownership of two objects and hands out copies of the pointers. Each is null until
 * its own setter is called, so one can be present without the other.
 */
#pragma once

#include "ApplicationUIScopeFacade/IApplicationUIScopeFacade.h"

#include <utility>

namespace Companion {

// Plain holder without checks; created empty by the application-wide scope.
class ApplicationUIScopeFacade final : public IApplicationUIScopeFacade {
public:
    std::shared_ptr<IApplicationUI> ApplicationUI() const override { return _applicationUI; }
    // A later call replaces the pointer and gives up this holder's share of the earlier object.
    void SetApplicationUI(std::shared_ptr<IApplicationUI> applicationUI) override {
        _applicationUI = std::move(applicationUI);
    }
    std::shared_ptr<Platform::LifetimeScope> Scope() const override { return _scope; }
    void SetScope(std::shared_ptr<Platform::LifetimeScope> scope) override { _scope = std::move(scope); }

private:
    std::shared_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<Platform::LifetimeScope> _scope;
};

} // namespace Companion
