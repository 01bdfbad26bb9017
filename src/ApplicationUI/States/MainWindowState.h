#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "Dock/IDock.h"
#include "FeedWindow/IFeed.h"
#include "Logger/ILogger.h"
#include "MainWindow/IMainWindow.h"
#include "Platform/Container/Dependencies.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"

#include <memory>
#include <optional>

namespace Companion {

// The home tab: the home and feed windows with the dock. Leaving for the
// FAQ, a feature or a news page keeps both windows open beneath the page,
// so coming back only reopens the dock.
class MainWindowState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<IRootsRectProvider, IWindowService, IApplicationUI, ILogger, IDock,
                                          IMainWindow, IFeed>;

    MainWindowState(std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                    std::shared_ptr<IWindowService> windowService,
                    std::shared_ptr<IApplicationUI> applicationUI, std::shared_ptr<ILogger> logger,
                    std::shared_ptr<IDock> dock, std::shared_ptr<IMainWindow> mainWindow,
                    std::shared_ptr<IFeed> feedWindow);
    ~MainWindowState() override;

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;

private:
    struct Choice;

    // Waits for a feed card's press, ends the visit's other waits and opens
    // the news page.
    Platform::Task<> TryOpenFeed(Platform::CancellationToken visitToken,
                                 Platform::CancellationToken stateToken);
    void CloseWindows(Platform::CancellationToken cancellationToken);
    // Cancels, disposes and forgets the visit's source, ending every wait
    // the visit left behind.
    void EndVisit();

    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::shared_ptr<IWindowService> _windowService;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IDock> _dock;
    std::shared_ptr<IMainWindow> _mainWindow;
    std::shared_ptr<IFeed> _feedWindow;
    std::optional<Platform::CancellationTokenSource> _categoryAwaitTokenSource;
};

} // namespace Companion
