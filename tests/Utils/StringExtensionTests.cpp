/*
 * Pins which enumeration value a text maps to and which numbers the enumerations carry. Two
 * mapping styles are told apart: the chat sender mapper throws on a text it does not know, while
 * the mappers for content, feed item, bonus and brand answer None. Input is an optional string
 * view, so an absent text and an empty one are separate cases. The tests share no state and can
 * run in any order.
 */
#include "Platform/Core/Exceptions.h"
#include "Utils/EDirection.h"
#include "Utils/EFeatureType.h"
#include "Utils/EInitializingState.h"
#include "Utils/ENetworkStatus.h"
#include "Utils/EPermissionStates.h"
#include "Utils/StringExtension.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <vector>

namespace Companion::UtilsTests {

using Text = std::optional<std::string_view>;

// Matching is exact in letter case: "web" gives Manager, while "Web" must throw, and so must the
// empty and the absent text. Two texts may share a value, as "vr" and "mobile" both give User.
TEST(StringExtension, ChatSenderMapsKnownTextsAndRefusesOthers) {
    const std::vector<std::pair<Text, EChatSender>> known = {
        {"web", EChatSender::Manager},
        {"vr", EChatSender::User},
        {"mobile", EChatSender::User},
    };
    for (const auto& [text, expected] : known) {
        EXPECT_EQ(StringExtension::ToEChatSender(text), expected) << *text;
    }
    for (const Text text : {Text("Web"), Text("MOBILE"), Text(""), Text(std::nullopt)}) {
        // An absent text has no characters to print, so the failure message shows a marker instead
        // of dereferencing an empty optional.
        EXPECT_THROW(StringExtension::ToEChatSender(text), Platform::InvalidDataException)
            << text.value_or("<none>");
    }
}

// Each row goes through all four mappers, so it also shows that a text known to one is unknown to
// the other three: "bonus" is a feed item, yet gives None as a bonus type, where "Free bet" is the
// known text.
TEST(StringExtension, LenientMappersGiveNoneForUnknownTexts) {
    struct Case {
        Text Input;
        EMessageContentType Content;
        EFeedItemType Feed;
        EBonusType Bonus;
        EPartnerName Brand;
    };
    // The text decides, not the enumerator's spelling: "EndlessCasino" gives Endlesscasino, but
    // the text "Endlesscasino" gives None. Likewise "vr-content" gives None although EFeedItemType
    // has a VRContent value.
    const std::vector<Case> cases = {
        {"text", EMessageContentType::Text, EFeedItemType::None, EBonusType::None, EPartnerName::None},
        {"image", EMessageContentType::Image, EFeedItemType::None, EBonusType::None, EPartnerName::None},
        {"project-news", EMessageContentType::None, EFeedItemType::News, EBonusType::None,
         EPartnerName::None},
        {"app-news", EMessageContentType::None, EFeedItemType::News, EBonusType::None, EPartnerName::None},
        {"bonus", EMessageContentType::None, EFeedItemType::Bonus, EBonusType::None, EPartnerName::None},
        {"Free bet", EMessageContentType::None, EFeedItemType::None, EBonusType::FreeBet, EPartnerName::None},
        {"EndlessCasino", EMessageContentType::None, EFeedItemType::None, EBonusType::None,
         EPartnerName::Endlesscasino},
        {"ZentoCasino", EMessageContentType::None, EFeedItemType::None, EBonusType::None,
         EPartnerName::ZentoCasino},
        {"LedgerChief", EMessageContentType::None, EFeedItemType::None, EBonusType::None,
         EPartnerName::Ledgerchief},
        {"BuzzloCasino", EMessageContentType::None, EFeedItemType::None, EBonusType::None,
         EPartnerName::BuzzloCasino},
        {"AmberPurse", EMessageContentType::None, EFeedItemType::None, EBonusType::None,
         EPartnerName::AmberPurse},
        {"Text", EMessageContentType::None, EFeedItemType::None, EBonusType::None, EPartnerName::None},
        {"vr-content", EMessageContentType::None, EFeedItemType::None, EBonusType::None, EPartnerName::None},
        {"free bet", EMessageContentType::None, EFeedItemType::None, EBonusType::None, EPartnerName::None},
        {"Endlesscasino", EMessageContentType::None, EFeedItemType::None, EBonusType::None,
         EPartnerName::None},
        {"", EMessageContentType::None, EFeedItemType::None, EBonusType::None, EPartnerName::None},
        {std::nullopt, EMessageContentType::None, EFeedItemType::None, EBonusType::None, EPartnerName::None},
    };
    for (const Case& test : cases) {
        const auto name = test.Input.value_or("<none>");
        EXPECT_EQ(StringExtension::ToEMessageContentType(test.Input), test.Content) << name;
        EXPECT_EQ(StringExtension::ToEFeedItemType(test.Input), test.Feed) << name;
        EXPECT_EQ(StringExtension::ToEBonusType(test.Input), test.Bonus) << name;
        EXPECT_EQ(StringExtension::ToEBrand(test.Input), test.Brand) << name;
    }
}

// The casts compare the underlying numbers, so an enumerator inserted ahead of one without an
// explicit value shows up here. All is 2147483647, the largest signed 32-bit integer, so it cannot
// collide with small values such as VRContent at 3.
TEST(Enumerations, KeepTheirNumericValues) {
    EXPECT_EQ(static_cast<int>(EFeedItemType::All), 2147483647);
    EXPECT_EQ(static_cast<int>(EFeedItemType::VRContent), 3);
    EXPECT_EQ(static_cast<int>(EChatSender::Manager), 2);
    EXPECT_EQ(static_cast<int>(EPermissionStates::Granted), 3);
    EXPECT_EQ(static_cast<int>(EDirection::Left), 4);
    EXPECT_EQ(static_cast<int>(ENetworkStatus::Online), 2);
    EXPECT_EQ(static_cast<int>(EInitializingState::Done), 2);
    EXPECT_EQ(static_cast<int>(EFeatureType::Hot), 3);
    EXPECT_EQ(static_cast<int>(EPartnerName::AmberPurse), 5);
}

} // namespace Companion::UtilsTests
