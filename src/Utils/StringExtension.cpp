/*
 * Turns server texts into enumerations by comparing the optional with literals. An empty optional
 * equals no literal, so absent text falls through to each method's last statement along with
 * unknown text. That statement yields None, except for chat senders, where it throws.
 */
#include "Utils/StringExtension.h"

#include "Platform/Core/Exceptions.h"

namespace Companion {

// There is no None result here, so a caller has to expect the exception for any new sender text.
EChatSender StringExtension::ToEChatSender(std::optional<std::string_view> chatSender) {
    if (chatSender == "web") {
        return EChatSender::Manager;
    }
    if (chatSender == "vr" || chatSender == "mobile") {
        return EChatSender::User;
    }
    throw Platform::InvalidDataException();
}

EMessageContentType StringExtension::ToEMessageContentType(std::optional<std::string_view> contentType) {
    if (contentType == "text") {
        return EMessageContentType::Text;
    }
    if (contentType == "image") {
        return EMessageContentType::Image;
    }
    return EMessageContentType::None;
}

// Two texts share News, so the original text cannot be recovered from the result.
EFeedItemType StringExtension::ToEFeedItemType(std::optional<std::string_view> contentType) {
    if (contentType == "project-news" || contentType == "app-news") {
        return EFeedItemType::News;
    }
    if (contentType == "bonus") {
        return EFeedItemType::Bonus;
    }
    return EFeedItemType::None;
}

// Case and the space count: "Free Bet" gives None.
EBonusType StringExtension::ToEBonusType(std::optional<std::string_view> contentType) {
    return contentType == "Free bet" ? EBonusType::FreeBet : EBonusType::None;
}

// The texts and the enumerators differ in capitals, as in "LedgerChief" and Ledgerchief, so
// neither can be derived from the other.
EPartnerName StringExtension::ToEBrand(std::optional<std::string_view> contentType) {
    if (contentType == "EndlessCasino") {
        return EPartnerName::Endlesscasino;
    }
    if (contentType == "ZentoCasino") {
        return EPartnerName::ZentoCasino;
    }
    if (contentType == "LedgerChief") {
        return EPartnerName::Ledgerchief;
    }
    if (contentType == "BuzzloCasino") {
        return EPartnerName::BuzzloCasino;
    }
    if (contentType == "AmberPurse") {
        return EPartnerName::AmberPurse;
    }
    return EPartnerName::None;
}

} // namespace Companion
