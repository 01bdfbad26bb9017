/*
 * Tests the data records: values worked out from stored ticks and the current time, the order and
 * equality of bonuses, the JSON shape of the tokens, and the text form of dates. Tests that depend
 * on the present pin the clock to Now through a scoped override and move it with Advance, so
 * results do not change with the day they run. The override lasts as long as its object, which is
 * why it is declared before the records are read.
 */
#include "Platform/Core/SystemClock.h"
#include "Platform/Core/TimeZoneInfo.h"
#include "Utils/Culture.h"
#include "Utils/Data/BonusData.h"
#include "Utils/Data/FeedItemData.h"
#include "Utils/Data/ManagerData.h"
#include "Utils/Data/NewsContentData.h"
#include "Utils/Data/StabQRTokens.h"
#include "Utils/Data/UDateTime.h"
#include "Utils/Data/UtcTicks.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace Companion::UtilsTests {

using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::TimeSpan;

const DateTime Now(2026, 3, 14, 12, 0, 0, DateTimeKind::Utc);

// The flag alone is enough, even 600 minutes later. Without it the age must be under five minutes:
// 4 is online, exactly 5 is not. A time in the future, from a negative age, counts as online.
TEST(ManagerData, OnlineStatusFollowsFlagAndFiveMinuteWindow) {
    struct Case {
        bool IsOnline;
        double MinutesAgo;
        ENetworkStatus Expected;
    };
    const std::vector<Case> cases = {
        {false, 4, ENetworkStatus::Online},  {false, 6, ENetworkStatus::Offline},
        {false, 5, ENetworkStatus::Offline}, {true, 600, ENetworkStatus::Online},
        {false, -1, ENetworkStatus::Online},
    };
    Platform::ScopedUtcNowOverride clock(Now);
    for (const Case& test : cases) {
        ManagerData manager;
        manager.IsOnline = test.IsOnline;
        manager.OnlineDate = UtcTicks(Now.AddMinutes(-test.MinutesAgo));
        EXPECT_EQ(manager.OnlineStatus(), test.Expected) << test.IsOnline << " " << test.MinutesAgo;
    }
}

TEST(ManagerData, StatusIsEvaluatedOnEachRead) {
    Platform::ScopedUtcNowOverride clock(Now);
    ManagerData manager;
    manager.OnlineDate = UtcTicks(Now);
    EXPECT_EQ(manager.OnlineStatus(), ENetworkStatus::Online);
    // The record is not touched between the two reads; only the clock moves, so a status stored at
    // the first read would fail here.
    clock.Advance(TimeSpan::FromMinutes(6));
    EXPECT_EQ(manager.OnlineStatus(), ENetworkStatus::Offline);
}

// A "Z" time and the same instant with an offset both count as the same
// instant, whatever the local zone.
TEST(ManagerData, ComparesServerTimesAsUtcInstants) {
    Platform::ScopedUtcNowOverride clock(Now);
    Platform::ScopedLocalTimeZoneOverride zone(Platform::TimeZoneInfo::FixedOffset(TimeSpan::FromHours(-5)));
    for (const char* text : {"2026-03-14T11:57:00Z", "2026-03-14T14:57:00+03:00", "2026-03-14T11:57:00"}) {
        ManagerData manager;
        manager.OnlineDate = UtcTicks(DateTime::ParseIso8601(text));
        EXPECT_EQ(manager.OnlineStatus(), ENetworkStatus::Online) << text;
        // The status alone would miss a text wrongly read as local time: 11:57 at five hours
        // behind UTC is 16:57 UTC, which lies in the future and counts as online too. With its
        // offset removed, 14:57+03:00 is 11:57 as well.
        EXPECT_EQ(manager.OnlineDateTime(), DateTime(2026, 3, 14, 11, 57, 0)) << text;
    }
}

TEST(BonusData, DurationIsTimeLeftAndSortingPutsExpiredFirst) {
    Platform::ScopedUtcNowOverride clock(Now);
    auto bonus = [](int id, double hoursLeft) {
        BonusData data;
        data.Id = id;
        data.ExpiredAt = UtcTicks(Now.AddHours(hoursLeft));
        return data;
    };
    // Sorted by expiry, the hours left run -2, 0.5, 1, 48, which gives the ids 2, 4, 3, 1.
    std::vector<BonusData> bonuses = {bonus(1, 48), bonus(2, -2), bonus(3, 1), bonus(4, 0.5)};
    EXPECT_EQ(bonuses[1].Duration(), TimeSpan::FromHours(-2));
    EXPECT_LT(bonuses[1].Duration(), TimeSpan::Zero());
    EXPECT_EQ(bonuses[0].Duration(), TimeSpan::FromHours(48));

    std::sort(bonuses.begin(), bonuses.end());
    std::vector<int> order;
    for (const auto& data : bonuses) {
        order.push_back(data.Id);
    }
    EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 1}));

    clock.Advance(TimeSpan::FromHours(1));
    // After sorting, index 2 holds bonus 3, whose single hour has just passed. The duration
    // follows the clock without another write.
    EXPECT_EQ(bonuses[2].Duration(), TimeSpan::Zero());
}

TEST(BonusData, EqualOnlyWhenNamingTheSameBonus) {
    BonusData first;
    first.Id = 1;
    first.Code = "WELCOME";
    first.ExpiredAt = UtcTicks(Now);
    BonusData second = first;
    second.Description = {{"en", "changed"}};
    // The description differs, so it takes no part in equality.
    EXPECT_EQ(first, second);

    second.Id = 2;
    second.Code = "OTHER";
    EXPECT_NE(first, second) << "same expiry, another bonus";
    // With equal expiries something else has to decide. Id 1 comes before 2, whereas the codes
    // would give the opposite order.
    EXPECT_LT(first, second);
}

TEST(NewsContentData, CreatedAtDateKeepsTicks) {
    NewsContentData news;
    news.CreatedAt = DateTime(2025, 1, 2, 3, 4, 5).Ticks();
    EXPECT_EQ(news.CreatedAtDate(), DateTime(2025, 1, 2, 3, 4, 5));
}

TEST(StabQRTokens, RoundTripsAsTokensObjectAndRefusesBadShapes) {
    const StabQRTokens tokens{{std::string(60, 'a'), std::string(60, 'b')}};
    const nlohmann::json json = tokens;
    // The exact text fixes the key's spelling and the order of the tokens, not merely that reading
    // undoes writing.
    EXPECT_EQ(json.dump(),
              R"({"Tokens":[")" + std::string(60, 'a') + R"(",")" + std::string(60, 'b') + R"("]})");
    EXPECT_EQ(json.get<StabQRTokens>(), tokens);

    // In turn: the key is missing, its value is no array, an element is no string, and the outer
    // value is no object.
    for (const char* bad : {R"({})", R"({"Tokens":"x"})", R"({"Tokens":[1]})", R"([])"}) {
        EXPECT_THROW(nlohmann::json::parse(bad).get<StabQRTokens>(), nlohmann::json::exception) << bad;
    }
}

} // namespace Companion::UtilsTests

namespace Companion::UtilsTests {

TEST(FeedItemData, CreatedAtDateTimeKeepsTheTicks) {
    FeedItemData item;
    item.CreatedAt = DateTime(2024, 3, 5, 10, 0, 0, DateTimeKind::Utc).Ticks();
    EXPECT_EQ(item.CreatedAtDateTime(), DateTime(2024, 3, 5, 10, 0, 0));
    // Ticks carry no kind, so the UTC mark of the original is lost on the way.
    EXPECT_EQ(item.CreatedAtDateTime().Kind(), DateTimeKind::Unspecified);
}

// The separator is the text between the first two fields, which may be longer than one character:
// "%Od. %m. %Y" gives a dot and a space. Formats with nothing between two fields, like "%F" or an
// empty one, fall back to a slash.
TEST(Culture, DateSeparatorComesFromTheDateFormat) {
    EXPECT_EQ(DateSeparatorOf("%m/%d/%y"), "/");
    EXPECT_EQ(DateSeparatorOf("%d.%m.%Y"), ".");
    EXPECT_EQ(DateSeparatorOf("%Y-%m-%d"), "-");
    EXPECT_EQ(DateSeparatorOf("%Od. %m. %Y"), ". ");
    EXPECT_EQ(DateSeparatorOf("%F"), "/");
    EXPECT_EQ(DateSeparatorOf(""), "/");
    // The tests run in the C locale.
    EXPECT_EQ(CultureDateSeparator(), "/");
}

TEST(UDateTime, SavesTheGeneralFormAndReadsItBackLeniently) {
    UDateTime saved = DateTime(2024, 3, 5, 14, 7, 9);
    saved.OnBeforeSerialize();
    EXPECT_EQ(saved.SerializedText(), "03/05/2024 14:07:09");

    struct Case {
        const char* Text;
        DateTime Expected;
    };
    // Missing seconds or a missing time count as zero, and single digits and outer spaces are
    // accepted. Impossible dates such as 30 February or month 13, and text that is no date, give
    // MinValue instead of an exception.
    const std::vector<Case> cases = {
        {"03/05/2024 14:07:09", DateTime(2024, 3, 5, 14, 7, 9)},
        {" 3/5/2024 4:07 ", DateTime(2024, 3, 5, 4, 7, 0)},
        {"03/05/2024", DateTime(2024, 3, 5)},
        {"2024-03-05T10:00:00Z", DateTime(2024, 3, 5, 10, 0, 0)},
        {"02/30/2024", DateTime::MinValue()},
        {"13/01/2024", DateTime::MinValue()},
        {"soon", DateTime::MinValue()},
        {"", DateTime::MinValue()},
    };
    for (const Case& test : cases) {
        // Starts from an unrelated date, so that a MinValue result proves the failed parse
        // replaced the old value.
        UDateTime loaded = DateTime(2000, 1, 1);
        loaded.SetSerializedText(test.Text);
        loaded.OnAfterDeserialize();
        EXPECT_EQ(loaded.DateTime, test.Expected) << test.Text;
    }
}

TEST(UDateTime, OperatorsCompareTheDateTimesAndEqualsTheTextsToo) {
    UDateTime early = DateTime(2024, 3, 5);
    UDateTime late = DateTime(2024, 3, 6);
    UDateTime sameAsEarly = DateTime(2024, 3, 5);
    // Changes the text alone; without OnAfterDeserialize the date is not read from it.
    sameAsEarly.SetSerializedText("03/05/2024 00:00:00");
    EXPECT_TRUE(early < late);
    EXPECT_TRUE(late > early);
    EXPECT_TRUE(early == sameAsEarly);
    EXPECT_FALSE(early != sameAsEarly);
    EXPECT_FALSE(early.Equals(sameAsEarly));
    // Writes the text "03/05/2024 00:00:00" from the date, so that both date and text now match
    // and Equals holds. Equal objects must then also share a hash.
    early.OnBeforeSerialize();
    EXPECT_TRUE(early.Equals(sameAsEarly));
    EXPECT_EQ(early.Hash(), sameAsEarly.Hash());
    const DateTime plain = late;
    EXPECT_EQ(plain, DateTime(2024, 3, 6));
}

} // namespace Companion::UtilsTests
