#pragma once

#include "Platform/Core/DateTime.h"
#include "Utils/EFeedItemType.h"

#include <cstdint>
#include <string>

namespace Companion {

// One news page. A plain value.
struct NewsContentData {
    int Id = 0;
    std::string Title;
    std::string ShortDescription;
    std::string SpriteUrl;
    // Ticks of the parsed publication time, unconverted.
    std::int64_t CreatedAt = 0;
    std::string Text;
    EFeedItemType Type = EFeedItemType::None;

    Platform::DateTime CreatedAtDate() const { return Platform::DateTime(CreatedAt); }

    bool operator==(const NewsContentData&) const = default;
};

} // namespace Companion
