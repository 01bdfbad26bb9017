#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "BonusesWindow/IBonusesWindow.h"
#include "Dock/IDock.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"

#include <memory>

namespace Companion {

// The bonuses tab: loads the promo codes while the window opens, then waits
// for another tab or the play button (which asks for the chat).
class BonusesWindowState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<IWindowService, IApplicationUI, IRootsRectProvider, IBonusesWindow,
                                          IDock, ILogger>;

    BonusesWindowState(std::shared_ptr<IWindowService> windowService,
                       std::shared_ptr<IApplicationUI> applicationUI,
                       std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                       std::shared_ptr<IBonusesWindow> bonusesScreen, std::shared_ptr<IDock> dock,
                       std::shared_ptr<ILogger> logger);

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    // Empties the promo codes and filters, then starts the close.
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    // A failed load is logged; the window shows its empty look and the tab
    // stays usable.
    Platform::Task<> LoadBonusesAsync(Platform::CancellationToken cancellationToken);

    std::shared_ptr<IWindowService> _windowService;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::shared_ptr<IBonusesWindow> _bonusesScreen;
    std::shared_ptr<IDock> _dock;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion
