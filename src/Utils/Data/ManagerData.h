#pragma once

#include "Platform/Core/DateTime.h"
#include "Utils/ENetworkStatus.h"

#include <cstdint>
#include <string>

namespace Companion {

// The support manager as the chat shows it. A plain record; main thread.
struct ManagerData {
    int Id = 0;
    std::string Username;
    std::string Fullname;
    std::string ThumbnailUrl;
    // The last online time as UTC ticks (see UtcTicks).
    std::int64_t OnlineDate = 0;
    bool IsOnline = false;

    Platform::DateTime OnlineDateTime() const {
        return Platform::DateTime(OnlineDate, Platform::DateTimeKind::Utc);
    }

    // Online when the server says so or the manager was online less than
    // five minutes ago by SystemClock::UtcNow(); evaluated on each call.
    ENetworkStatus OnlineStatus() const;
};

} // namespace Companion
