#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "Chat/IChatMessagesStream.h"
#include "Dock/IDock.h"
#include "FeedWindow/IFeed.h"
#include "Logger/ILogger.h"
#include "PermissionService/IPermissionService.h"
#include "Platform/Container/Dependencies.h"
#include "Services/PartnersService/IPartnersService.h"
#include "Services/PushMessaging/IPushMessagingService.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"
#include "VideoPlayer/IVideoPlayer.h"

#include <memory>

namespace Companion {

class ILoadingScreen;

struct LoadingScreenStatePayload {
    // Leads to the bonuses tab instead of the home tab.
    bool IsClaimingBonus = false;

    bool operator==(const LoadingScreenStatePayload&) const = default;
};

// The loading screen after sign-in: starts the signed-in services (push
// messaging and the notification permission in the background, the chat
// stream, the dock's unread count), loads the partners and a feed page and
// leads to the home or bonuses tab. Loads that fail show a message with a
// Retry button that runs them again. Leaving it opens the dock. Main thread
// only.
class LoadingScreenState final : public Veltrane::State<IApplicationUI, LoadingScreenStatePayload> {
public:
    using Payload = LoadingScreenStatePayload;
    using Inject = Platform::Dependencies<IApplicationUI, IWindowService, IPartnersService,
                                          IRootsRectProvider, IChatMessagesStream, IPushMessagingService,
                                          IPermissionService, IVideoPlayer, IFeed, IDock, ILogger>;

    LoadingScreenState(std::shared_ptr<IApplicationUI> applicationUI,
                       std::shared_ptr<IWindowService> windowService,
                       std::shared_ptr<IPartnersService> partnersService,
                       std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                       std::shared_ptr<IChatMessagesStream> chatMessagesStream,
                       std::shared_ptr<IPushMessagingService> pushMessagingService,
                       std::shared_ptr<IPermissionService> permissionService,
                       std::shared_ptr<IVideoPlayer> videoPlayer, std::shared_ptr<IFeed> feed,
                       std::shared_ptr<IDock> dock, std::shared_ptr<ILogger> logger);

protected:
    Platform::Task<> ExecuteAsync(Payload payload, Platform::CancellationToken cancellationToken) override;
    // Starts closing the loading screen and opening the dock.
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    // Push messaging and the notification permission, neither awaited.
    void HandleNotifications(Platform::CancellationToken cancellationToken);
    // The partners (unless loaded or loading) and the next feed page,
    // together; fails with the first failure once all have ended.
    Platform::Task<> LoadAsync(Platform::CancellationToken cancellationToken);
    // Loads until they succeed, waiting for a Retry press after each failure.
    Platform::Task<> LoadUntilDoneAsync(ILoadingScreen& loadingScreen,
                                        Platform::CancellationToken cancellationToken);
    void RequestNextState(const Payload& payload);

    std::shared_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IWindowService> _windowService;
    std::shared_ptr<IPartnersService> _partnersService;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::shared_ptr<IChatMessagesStream> _chatMessagesStream;
    std::shared_ptr<IPushMessagingService> _pushMessagingService;
    std::shared_ptr<IPermissionService> _permissionService;
    std::shared_ptr<IVideoPlayer> _videoPlayer;
    std::shared_ptr<IFeed> _feed;
    std::shared_ptr<IDock> _dock;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion
