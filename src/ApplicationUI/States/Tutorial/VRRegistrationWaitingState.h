#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "Common/Preferences/IPreferences.h"
#include "Logger/ILogger.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Container/Dependencies.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"

#include <memory>
#include <optional>

namespace Companion {

// The headset activation step, the end of the tutorial: either of its two
// buttons marks the tutorial as passed ("Tutorial"), activated or not, and
// leads to the loading screen, claiming the bonus or not. Main thread only.
class VRRegistrationWaitingState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject =
        Platform::Dependencies<IWindowService, IApplicationUI, IRootsRectProvider, IPreferences, ILogger>;

    VRRegistrationWaitingState(std::shared_ptr<IWindowService> windowService,
                               std::shared_ptr<IApplicationUI> applicationUI,
                               std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                               std::shared_ptr<IPreferences> preferences, std::shared_ptr<ILogger> logger);

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IWindowService> _windowService;
    std::shared_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::shared_ptr<IPreferences> _preferences;
    std::shared_ptr<ILogger> _logger;
    // Linked to the token of the current execution.
    std::optional<Platform::CancellationTokenSource> _cancellationTokenSource;
};

} // namespace Companion
