#pragma once

// Maps the server's text values to enumerations. Texts compare exactly
// (case-sensitive); an absent text is passed as std::nullopt. Pure
// functions, any thread.

#include "Utils/EBonusType.h"
#include "Utils/EChatSender.h"
#include "Utils/EFeedItemType.h"
#include "Utils/EMessageContentType.h"
#include "Utils/EPartnerName.h"

#include <optional>
#include <string_view>

namespace Companion {

class StringExtension {
public:
    StringExtension() = delete;

    // "web" -> Manager; "vr", "mobile" -> User. Anything else, absent text
    // included, throws Platform::InvalidDataException.
    static EChatSender ToEChatSender(std::optional<std::string_view> chatSender);
    // "text", "image"; anything else None.
    static EMessageContentType ToEMessageContentType(std::optional<std::string_view> contentType);
    // "project-news", "app-news" -> News; "bonus" -> Bonus; anything else None.
    static EFeedItemType ToEFeedItemType(std::optional<std::string_view> contentType);
    // "Free bet" -> FreeBet; anything else None.
    static EBonusType ToEBonusType(std::optional<std::string_view> contentType);
    // The partner's brand text; anything else None.
    static EPartnerName ToEBrand(std::optional<std::string_view> contentType);
};

} // namespace Companion
