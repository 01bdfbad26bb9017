/*
 * Ties the step tutorial's window to one state: entering opens it and waits for its end, leaving
 * closes it. The services come in through the constructor and are shared, and no field holds data
 * of a single visit.
 */
#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"

#include <memory>

namespace Companion {

// The step tutorial: leads on to the headset activation when the last step
// is continued. Main thread only.
class StepsTutorialState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<IApplicationUI, IWindowService, IRootsRectProvider, ILogger>;

    // Takes the services in the same order as `Inject` lists them.
    StepsTutorialState(std::shared_ptr<IApplicationUI> applicationTutorial,
                       std::shared_ptr<IWindowService> windowService,
                       std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                       std::shared_ptr<ILogger> logger);

protected:
    // Completes after requesting the next state; it does not close the window itself.
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IApplicationUI> _applicationTutorial;
    std::shared_ptr<IWindowService> _windowService;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion
