/*
 * Declares the push messaging service, which shares the registration token with the rest of the
 * app through the preferences and owns its two event connections until Dispose.
 */
#pragma once

#include "Common/Preferences/IPreferences.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Device/PushClient.h"
#include "Services/PushMessaging/IPushMessagingService.h"

#include <memory>

namespace Companion {

class PushMessagingService : public IPushMessagingService, public Platform::IDisposable {
public:
    static constexpr const char* Topic = "all_users_notification";

    using Inject = Platform::Dependencies<ILogger, IPreferences, Platform::PushClient>;

    PushMessagingService(std::shared_ptr<ILogger> logger, std::shared_ptr<IPreferences> preferences,
                         std::shared_ptr<Platform::PushClient> pushClient);

    Platform::Task<> Initialize(Platform::CancellationToken token) override;
    std::optional<std::string> GetToken() const override;

    // Unhooks both handlers; later tokens and messages are not handled.
    void Dispose() override;

private:
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const Platform::PushMessage& message);

    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IPreferences> _preferences;
    std::shared_ptr<Platform::PushClient> _pushClient;
    // Set by the first Initialize and not cleared afterwards; it guards the subscription and both
    // handlers.
    bool _hooked = false;
    // The handlers behind both connections capture `this`, so they must not be called once the
    // service is gone.
    Platform::EventConnection _tokenConnection;
    Platform::EventConnection _messageConnection;
};

} // namespace Companion
