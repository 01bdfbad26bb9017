#pragma once

#include "Platform/Core/DateTime.h"
#include "Utils/EFeedItemType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {
class Sprite;
}

namespace Companion {

// One feed card as a view shows it. A plain value.
struct FeedItemData {
    int Id = 0;
    bool HasButtons = false;
    std::shared_ptr<Platform::Sprite> Image;
    // Ticks of the parsed creation time, unconverted.
    std::int64_t CreatedAt = 0;
    std::string Title;
    std::string Description;
    bool IsInteractable = false;
    EFeedItemType Type = EFeedItemType::None;

    Platform::DateTime CreatedAtDateTime() const { return Platform::DateTime(CreatedAt); }
};

} // namespace Companion
