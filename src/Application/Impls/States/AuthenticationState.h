#pragma once

// The second state of the application machine: looks at the stored access
// token and asks the user-interface machine for the first screen (greetings
// without a token, the demonstration mode for a demonstration token, the
// loading screen after a sign-in with the stored token). The stored token is
// never changed here, nor written to the log. Main thread only.

#include "Application/IApplication.h"
#include "ApplicationUIScopeFacade/IApplicationUIScopeFacade.h"
#include "Common/Preferences/IPreferences.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Server/Client.h"
#include "Services/PushMessaging/IPushMessagingService.h"
#include "Veltrane/State.h"

#include <memory>
#include <string>

namespace Companion {

enum class FirstScreen;

class AuthenticationState final : public Veltrane::State<IApplication> {
public:
    using Inject = Platform::Dependencies<IPreferences, Client, IPushMessagingService,
                                          IApplicationUIScopeFacade, ILogger>;

    AuthenticationState(std::shared_ptr<IPreferences> preferences, std::shared_ptr<Client> client,
                        std::shared_ptr<IPushMessagingService> pushMessagingService,
                        std::shared_ptr<IApplicationUIScopeFacade> applicationUIScopeFacade,
                        std::shared_ptr<ILogger> logger);

protected:
    // Fails with InvalidOperationException when the facade holds no
    // user-interface machine yet.
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;

private:
    // True when `token` is one of the demonstration tokens stored under
    // "StabQRs" (ordinal comparison); false when none is stored.
    bool IsTokenStab(const std::string& token) const;
    Platform::Task<bool> TrySignInAsync(const std::string& token,
                                        Platform::CancellationToken cancellationToken);
    void RequestFirstScreen(IApplicationUI& applicationUI, FirstScreen screen);

    std::shared_ptr<IPreferences> _preferences;
    std::shared_ptr<Client> _client;
    std::shared_ptr<IPushMessagingService> _pushMessagingService;
    std::shared_ptr<IApplicationUIScopeFacade> _applicationUIScopeFacade;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion
