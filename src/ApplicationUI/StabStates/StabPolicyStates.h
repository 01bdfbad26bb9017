#pragma once

// The demonstration mode's settings page and its account deletion: the only
// ways out of the mode, back to the greetings. Main thread only.

#include "ApplicationUI/IApplicationUI.h"
#include "Common/Preferences/IPreferences.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Stab/PolicyWindow/IPolicy.h"
#include "Stab/StabChatWindow/IStabChat.h"
#include "Stab/TaskWindow/ITaskModel.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"

#include <memory>

namespace Companion {

// The settings page over the closed dock: back home, log out (the token is
// kept) or delete the account.
class PolicyState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject =
        Platform::Dependencies<IWindowService, IApplicationUI, ILogger, IPolicy, IRootsRectProvider>;

    PolicyState(std::shared_ptr<IWindowService> windowService, std::shared_ptr<IApplicationUI> applicationUI,
                std::shared_ptr<ILogger> logger, std::shared_ptr<IPolicy> policyWindow,
                std::shared_ptr<IRootsRectProvider> rootsRectProvider);

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IWindowService> _windowService;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IPolicy> _policyWindow;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
};

// The deletion popup over the settings page. Deleting removes the tasks, the
// chat and the current demonstration token (from "QrGUID" and "StabQRs").
class DeleteAccountState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<IWindowService, IApplicationUI, IRootsRectProvider, IPreferences,
                                          ITaskModel, IStabChat, ILogger>;

    DeleteAccountState(std::shared_ptr<IWindowService> windowService,
                       std::shared_ptr<IApplicationUI> applicationUI,
                       std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                       std::shared_ptr<IPreferences> preferences, std::shared_ptr<ITaskModel> tasksModel,
                       std::shared_ptr<IStabChat> stabChat, std::shared_ptr<ILogger> logger);

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    // "Failed to close delete popup".
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    void DeleteAccountData();
    void DeleteToken();

    std::shared_ptr<IWindowService> _windowService;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::shared_ptr<IPreferences> _preferences;
    std::shared_ptr<ITaskModel> _tasksModel;
    std::shared_ptr<IStabChat> _stabChat;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion
