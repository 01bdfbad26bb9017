#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "FAQWindow/IFAQ.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"

#include <memory>

namespace Companion {

// The FAQ list over the home and feed windows, with the dock closed.
class FAQWindowState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<IWindowService, IApplicationUI, IRootsRectProvider, ILogger, IFAQ>;

    // `faq` is the list's model (the one every opening returns): its streams
    // are listened to before the list opens, so no press is lost.
    FAQWindowState(std::shared_ptr<IWindowService> windowService,
                   std::shared_ptr<IApplicationUI> applicationUI,
                   std::shared_ptr<IRootsRectProvider> rootsRectProvider, std::shared_ptr<ILogger> logger,
                   std::shared_ptr<IFAQ> faq);

    // Starts closing the home and feed windows when they are open, without
    // waiting ("Cannot close main window", "Cannot close feed window").
    static void CloseWindows(IWindowService& windowService, const std::shared_ptr<ILogger>& logger,
                             Platform::LogContext context, Platform::CancellationToken token);

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IWindowService> _windowService;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IFAQ> _faq;
};

} // namespace Companion
