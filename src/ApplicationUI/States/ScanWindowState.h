#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "Common/Preferences/IPreferences.h"
#include "Logger/ILogger.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Container/Dependencies.h"
#include "Server/Client.h"
#include "Services/PushMessaging/IPushMessagingService.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"

#include <memory>
#include <optional>
#include <string>

namespace Companion {

class IGlassesWindow;
class IScanWindow;

// The QR sign-in: opens the camera window and the scan overlay, reads one
// QR code and signs in with it (a demonstration token counts as signed in
// at once). Success stores the token and goes on to the tutorial, the
// loading screen or the demonstration mode; a failure stays on the failed
// look until the overlay is closed. The close button ends the state by
// cancelling its own token and goes back to the greetings. With no camera
// the overlay says so and keeps its close button. The scanned text is a
// secret: never logged. Main thread only.
class ScanWindowState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<IRootsRectProvider, IWindowService, Client, ILogger, IPreferences,
                                          IApplicationUI, IPushMessagingService>;

    ScanWindowState(std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                    std::shared_ptr<IWindowService> windowService, std::shared_ptr<Client> client,
                    std::shared_ptr<ILogger> logger, std::shared_ptr<IPreferences> preferences,
                    std::shared_ptr<IApplicationUI> applicationUI,
                    std::shared_ptr<IPushMessagingService> pushMessagingService);

    // True when `token` is one of the demonstration tokens stored under
    // "StabQRs" (whole, case-sensitive); false when none are stored.
    bool IsTokenStab(const std::string& token) const;

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    // Stops the camera and starts closing both windows ("Failed close scan
    // window", "Failed close glasses window"); the overlay's model is left
    // at Pending.
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    // Waits for the overlay's close button, then ends the entry and asks for
    // the greetings.
    Platform::Task<> TryUndo(Platform::CancellationToken cancellationToken);
    void CancelStateTokenSource();
    void RequestNext(const std::string& token);

    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::shared_ptr<IWindowService> _windowService;
    std::shared_ptr<Client> _client;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IPreferences> _preferences;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IPushMessagingService> _pushMessagingService;
    std::optional<Platform::CancellationTokenSource> _cancellationTokenSource;
    std::shared_ptr<IScanWindow> _scanWindow;
    std::shared_ptr<IGlassesWindow> _glassesWindow;
};

} // namespace Companion
