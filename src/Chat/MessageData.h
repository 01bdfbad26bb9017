#pragma once

#include "Platform/Core/DateTime.h"
#include "Platform/Graphics/Sprite.h"
#include "Utils/EMessageContentType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Companion {

// One chat message as the message list shows it. A value: copied, never
// shared (the sprite is shared, compared as the same object). Main thread.
struct MessageData {
    // The server's message id; messages are recognised by it.
    int ID = 0;
    int DeviceID = 0;
    int ManagerID = 0;
    // The server's sender text as received ("web" the manager, "vr" and
    // "mobile" the user).
    std::string Sender;
    EMessageContentType MessageType = EMessageContentType::None;
    std::string Message;
    // The picture of an image message; none for other types and for an
    // image that could not be loaded.
    std::shared_ptr<Platform::Sprite> Image;
    // The creation time in ticks, in the zone the server wrote it (UTC for
    // "Z", local for an offset, as written without one).
    std::int64_t CreatedAt = 0;
    // List insertion hints for the recycling list.
    bool FreezeEndEdge = false;
    bool KeepVelocityOnCountChange = true;

    Platform::DateTime CreatedAtDateTime() const { return Platform::DateTime(CreatedAt); }

    bool operator==(const MessageData&) const = default;
};

} // namespace Companion
