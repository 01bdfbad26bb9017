/*
 * Derives the manager's status, letting the server's flag win over the age of the last online
 * time.
 */
#include "Utils/Data/ManagerData.h"

#include "Platform/Core/SystemClock.h"

namespace Companion {

ENetworkStatus ManagerData::OnlineStatus() const {
    if (IsOnline) {
        return ENetworkStatus::Online;
    }
    const Platform::TimeSpan sinceOnline = Platform::SystemClock::UtcNow() - OnlineDateTime();
    // Strictly less: a span of exactly five minutes is Offline.
    return sinceOnline < Platform::TimeSpan::FromMinutes(5) ? ENetworkStatus::Online
                                                            : ENetworkStatus::Offline;
}

} // namespace Companion
