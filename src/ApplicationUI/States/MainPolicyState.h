#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"

#include <memory>

namespace Companion {

// The documents page reached from the first screen: waits for its close
// button and goes back to the greetings. Main thread only.
class MainPolicyState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<IWindowService, IApplicationUI, IRootsRectProvider, ILogger>;

    MainPolicyState(std::shared_ptr<IWindowService> windowService,
                    std::shared_ptr<IApplicationUI> applicationUI,
                    std::shared_ptr<IRootsRectProvider> rootsRectProvider, std::shared_ptr<ILogger> logger);

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    // Starts closing the page ("Failed to close main policy window").
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IWindowService> _windowService;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion
