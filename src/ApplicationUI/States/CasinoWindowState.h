/*
 * Declares the state that shows the casino window while its dock tab is selected. Execution lasts
 * until another tab is chosen or the state is cancelled, and the exit then starts closing the
 * window.
 */
#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "CasinoWindow/ICasino.h"
#include "Dock/IDock.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"

#include <memory>

namespace Companion {

// The partner casinos tab.
class CasinoWindowState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<IWindowService, IDock, IApplicationUI, IRootsRectProvider, ILogger>;

    CasinoWindowState(std::shared_ptr<IWindowService> windowService, std::shared_ptr<IDock> dock,
                      std::shared_ptr<IApplicationUI> applicationUI,
                      std::shared_ptr<IRootsRectProvider> rootsRectProvider, std::shared_ptr<ILogger> logger);

protected:
    // Ends by requesting the transition to HandleCategoryState; a failed opening is rethrown to
    // the caller instead.
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    // Starts the close; its failure goes to the engine's exception log.
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IWindowService> _windowService;
    std::shared_ptr<IDock> _dock;
    // Weak, so the state does not keep the application UI alive; it is locked just before the
    // transition.
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    // Handed to the dock opening; a failed close does not go through it.
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion
