#pragma once

// Push messaging: the broadcast topic, the registration token the server
// addresses this phone by, and the log of incoming messages. Main thread
// only.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"

#include <optional>
#include <string>

namespace Companion {

class IPushMessagingService {
public:
    virtual ~IPushMessagingService() = default;

    // Subscribes to "all_users_notification" and hooks the token and
    // message handlers (once, however often it is called), then completes
    // when the push client's dependency check does. A cancelled token ends
    // the wait cancelled while the check goes on.
    virtual Platform::Task<> Initialize(Platform::CancellationToken token) = 0;
    // The stored registration token ("FirebaseToken"), read anew; none
    // before one was received. Never waits, never raises.
    virtual std::optional<std::string> GetToken() const = 0;
};

} // namespace Companion
