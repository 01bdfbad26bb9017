/*
 * Checks how the bonuses window turns promo-code records into shown bonuses, filter options and an
 * empty state. The fixture loads two partners before it makes the model; a test then queues the
 * server's reply, runs LoadBonuses to its end and reads the model's observable collections. The
 * partners matter to the results: their names become the filters, and their logos stand in for
 * missing bonus pictures. Cancelled loads, failed requests and bad records are covered as well as
 * the plain path.
 */
#include "BonusesWindow/BonusesWindow.h"
#include "BonusesWindow/ContentStack.h"
#include "Platform/Graphics/Sprite.h"
#include "Utils/Data/UtcTicks.h"

#include <gtest/gtest.h>

namespace Companion {
namespace {

using nlohmann::json;
using Platform::LogType;

// The default dates lie on both sides of the fixture's clock, 12:00 UTC on 1 March 2026, so a
// plain record is already created and not yet expired.
json Promo(int id, const std::string& brand, const std::string& createdAt = "2026-03-01T10:00:00Z",
           const std::string& expiredAt = "2026-03-05T10:00:00Z") {
    // The id makes each record recognisable: 7 gives "Bonus 7" and "CODE7". The description is
    // JSON text inside a string, so it is parsed separately from the record around it.
    return {{"id", id},
            {"title", "Bonus " + std::to_string(id)},
            {"code", "CODE" + std::to_string(id)},
            {"description", R"({"Wager":"x30","Min deposit":"10 EUR"})"},
            {"type", "Free bet"},
            {"brand", brand},
            {"activation_url", "https://" + brand + ".example/activate"},
            {"rules_url", "https://" + brand + ".example/rules"},
            {"img_url", nullptr},
            {"created_at", createdAt},
            {"expired_at", expiredAt}};
}

// The base class constructor has already built the client, texture provider and partners service
// when this constructor body runs.
class BonusesWindowTests : public Testing::ContentStack {
protected:
    BonusesWindowTests() {
        LoadPartners(json::array({Partner(1, "North", 0x2E7DFF), Partner(2, "South", 0xE0457B)}));
        _model = std::make_shared<BonusesWindow>(ClientPointer(), partners, textureProvider, Logger());
    }

    // Returns void because ASSERT_TRUE can only be used in a function that does. The loading runs
    // on the fixture's loop, so Finish has to step frames until the task completes.
    void Load(const json& records) {
        Reply("/mobile/promo-codes", 200, records.dump());
        Platform::Task<> loading = _model->LoadBonuses({});
        Finish(loading);
        ASSERT_TRUE(loading.IsCompletedSuccessfully());
    }
    // Ids come in the collection's own order, so comparing them checks order as well as
    // membership.
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const BonusData& bonus : _model->Promocodes()) {
            ids.push_back(bonus.Id);
        }
        return ids;
    }
    std::vector<std::string> Filters() const { return {_model->Filters().begin(), _model->Filters().end()}; }

    // In the order the partners finished loading, which the filters keep.
    std::vector<std::string> PartnerNames() const {
        std::vector<std::string> names;
        for (const auto& [name, partner] : partners->Partners()) {
            names.push_back(name);
        }
        return names;
    }

    std::shared_ptr<BonusesWindow> _model;
};

TEST_F(BonusesWindowTests, LoadBuildsOneBonusPerRecordInServerOrder) {
    json first = Promo(7, "South");
    // The picture is 64 wide while partner logos are 96, so the width checked below tells the
    // bonus's own picture from the fallback.
    first["img_url"] = Picture("bonus7", 64, 32, 0x40C040);
    // Sorted by key, "Amount" would come first. Keeping the object as raw text preserves its
    // order, since a json object sorts its keys.
    first["description"] = R"({"Wager":"x30","Min deposit":"10 EUR","Amount":"50 FS"})";
    Load(json::array({first, Promo(3, "North")}));

    EXPECT_TRUE(_model->IsInitialized().Value());
    // Asserted rather than expected, because the lines below index into the collection.
    ASSERT_EQ(Shown(), (std::vector<int>{7, 3}));
    const BonusData& bonus = _model->Promocodes()[0];
    EXPECT_EQ(bonus.BonusValue, "Bonus 7");
    EXPECT_EQ(bonus.Code, "CODE7");
    EXPECT_EQ(bonus.Type, "Free bet");
    EXPECT_EQ(bonus.Brand, "South");
    EXPECT_EQ(bonus.ActivationURL, "https://South.example/activate");
    EXPECT_EQ(bonus.RulesURL, "https://South.example/rules");
    EXPECT_EQ(bonus.CreatedAt, Platform::DateTime(2026, 3, 1, 10, 0, 0).Ticks());
    EXPECT_EQ(bonus.ExpiredAt, Platform::DateTime(2026, 3, 5, 10, 0, 0).Ticks());
    // Counted from the fixture's clock and not from creation: 12:00 on 1 March to 10:00 on 5 March
    // is 94 hours, where creation to expiry would be 96.
    EXPECT_EQ(bonus.Duration(), Platform::TimeSpan::FromHours(94));
    // Member order as the server wrote it, not sorted.
    EXPECT_EQ(bonus.Description, (BonusData::DescriptionEntries{
                                     {"Wager", "x30"}, {"Min deposit", "10 EUR"}, {"Amount", "50 FS"}}));
    ASSERT_TRUE(bonus.BonusImage);
    EXPECT_EQ(bonus.BonusImage->Texture()->Width(), 64);
    // Without a picture of its own a bonus shows its partner's logo.
    const BonusData& north = _model->Promocodes()[1];
    ASSERT_TRUE(north.BonusImage);
    // Comparing the texture itself shows that the logo already loaded by the partners service is
    // reused.
    EXPECT_EQ(north.BonusImage->Texture(), partners->Partners().Find("North")->Logo->Texture());
    EXPECT_EQ(Filters(), PartnerNames());
}

TEST_F(BonusesWindowTests, ARecordExpiringBeforeItWasCreatedIsSkippedComparedAsInstants) {
    // Equal instants are the boundary and are kept; only an expiry strictly before creation drops
    // the record.
    json equal = Promo(1, "North", "2026-03-01T10:00:00Z", "2026-03-01T10:00:00Z");
    // One tick is 100 nanoseconds, the last of the seven decimals, so rounding to milliseconds
    // would wrongly keep this record.
    json tickEarlier = Promo(2, "North", "2026-03-01T10:00:00.0000001Z", "2026-03-01T10:00:00Z");
    // 12:00 at +03:00 is 09:00 UTC: before the expiry, though its clock reads later.
    json offset = Promo(3, "North", "2026-03-01T12:00:00+03:00", "2026-03-01T10:00:00Z");
    json reversed = Promo(4, "North", "2026-03-02T10:00:00Z", "2026-03-01T10:00:00Z");
    Load(json::array({equal, tickEarlier, offset, reversed}));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 3}));
    // Index 1 is bonus 3, whose creation time is stored converted to UTC: 12:00 less three hours.
    EXPECT_EQ(_model->Promocodes()[1].CreatedAt, Platform::DateTime(2026, 3, 1, 9, 0, 0).Ticks());
}

TEST_F(BonusesWindowTests, OneBadRecordIsSkippedOrPatchedAndTheOthersAreShown) {
    json badDate = Promo(1, "North", "yesterday");
    json missingDate = Promo(2, "North");
    missingDate["expired_at"] = nullptr;
    json failedPicture = Promo(3, "South");
    failedPicture["img_url"] = Url("/img/missing.png");
    json unknownBrand = Promo(4, "Elsewhere");
    json nullDescription = Promo(5, "North");
    // The text "null" is valid JSON holding no entries, while the next record has no text at all.
    // Both count as having no description.
    nullDescription["description"] = "null";
    json noDescription = Promo(6, "North");
    noDescription["description"] = nullptr;
    json brokenDescription = Promo(7, "North");
    // Valid JSON again, but the value is a number where a string is needed, so this takes the
    // error path and not the missing-description one.
    brokenDescription["description"] = R"({"Wager": 30})";
    json relativePicture = Promo(8, "North");
    relativePicture["img_url"] = "img/8.png";
    Reply("/img/missing.png", 404, "");
    Load(json::array({badDate, missingDate, failedPicture, unknownBrand, nullDescription, noDescription,
                      brokenDescription, relativePicture}));

    EXPECT_TRUE(_model->IsInitialized().Value());
    EXPECT_EQ(Shown(), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    // Bonuses 1 and 2. An unreadable date and a null one are treated alike.
    EXPECT_EQ(LogCount(LogType::Warning, "Skipped a bonus whose dates cannot be read"), 2U);
    // Indexes are shifted by the two skipped records: 0 is bonus 3, 1 is bonus 4, and so on up to
    // 4 for bonus 7.
    const BonusData& patched = _model->Promocodes()[0];
    ASSERT_TRUE(patched.BonusImage);
    EXPECT_EQ(patched.BonusImage->Texture(), partners->Partners().Find("South")->Logo->Texture());
    // Bonuses 3 and 8. The records whose img_url is null add nothing to this count, since having
    // no picture is not a failure.
    EXPECT_EQ(LogCount(LogType::Warning, "Failed to load a bonus picture"), 2U);
    // With neither a picture nor a known partner there is no logo to fall back on, so the image
    // stays empty but the bonus is still shown.
    EXPECT_FALSE(_model->Promocodes()[1].BonusImage);
    EXPECT_EQ(LogCount(LogType::Warning, "A bonus names a brand that is not a partner: Elsewhere"), 1U);
    EXPECT_TRUE(_model->Promocodes()[2].Description.empty());
    EXPECT_TRUE(_model->Promocodes()[3].Description.empty());
    EXPECT_EQ(LogCount(LogType::Warning, "A bonus has no description"), 2U);
    EXPECT_TRUE(_model->Promocodes()[4].Description.empty());
    EXPECT_EQ(LogCount(LogType::Error, "Failed to deserialize bonus content"), 1U);
}

TEST_F(BonusesWindowTests, AFailedRequestShowsTheNoBonusesLookInsteadOfFailing) {
    // A server error, a refused request and a successful reply whose body cannot be parsed all
    // have to end in the same look.
    for (int status : {500, 401, 200}) {
        SCOPED_TRACE(status);
        Reply("/mobile/promo-codes", status, status == 200 ? "not json" : "");
        Platform::Task<> loading = _model->LoadBonuses({});
        Finish(loading);
        EXPECT_TRUE(loading.IsCompletedSuccessfully());
        EXPECT_TRUE(_model->IsInitialized().Value());
        EXPECT_EQ(_model->Promocodes().Count(), 0U);
        // The empty look is checked after a filter has been applied, here over an empty set.
        _model->Filter("All");
        EXPECT_TRUE(_model->IsNoBonusActive().Value());
    }
    // At least one error for each of the three rounds; further log lines with this text are
    // allowed.
    EXPECT_GE(LogCount(LogType::Error, "Failed to load bonuses"), 3U);
}

TEST_F(BonusesWindowTests, ACancelledLoadEndsCancelledAndShowsNothing) {
    // Gated so that the reply is held back and the load is still pending when the token is
    // cancelled.
    Gate("/mobile/promo-codes");
    Reply("/mobile/promo-codes", 200, json::array({Promo(1, "North")}).dump());
    Platform::CancellationTokenSource source;
    Platform::Task<> loading = _model->LoadBonuses(source.Token());
    Step();
    source.Cancel();
    Finish(loading);
    EXPECT_TRUE(loading.IsCanceled());
    EXPECT_FALSE(_model->IsInitialized().Value());
    EXPECT_EQ(_model->Promocodes().Count(), 0U);
    // Opened again before the fixture is destroyed, as its destructor waits for outstanding
    // exchanges to end.
    Open("/mobile/promo-codes");
}

TEST_F(BonusesWindowTests, FiltersMoveBonusesBetweenShownAndHidden) {
    Load(json::array({Promo(1, "North"), Promo(2, "South"), Promo(3, "North"), Promo(4, "South")}));
    struct Case {
        std::string Filter;
        std::vector<int> Shown;
        bool NoBonuses;
    };
    // The steps share one model, so each starts from the shown and hidden groups the previous one
    // left. After "South", 2 and 4 are shown and 1 and 3 hidden, which is why the next "All" gives
    // 1, 3, 2, 4. After "North", 2 and 4 are the hidden ones and lead in the last step.
    for (const Case& step : std::vector<Case>{
             {"All", {1, 2, 3, 4}, false},
             {"South", {2, 4}, false},
             // The hidden ones come first, each group in its order.
             {"All", {1, 3, 2, 4}, false},
             {"Nobody", {}, true},
             {"North", {1, 3}, false},
             // Choosing the selected option again gives an empty name.
             {"", {2, 4, 1, 3}, false},
         }) {
        _model->Filter(step.Filter);
        EXPECT_EQ(Shown(), step.Shown) << step.Filter;
        EXPECT_EQ(_model->IsNoBonusActive().Value(), step.NoBonuses) << step.Filter;
    }
}

TEST_F(BonusesWindowTests, ALoadReplacesTheWholeSetAndClearAllEmptiesTheWindow) {
    Load(json::array({Promo(1, "North"), Promo(2, "South")}));
    // Leaves bonus 1 hidden, so ClearAll has to empty the hidden group too, or the next load would
    // show that bonus twice.
    _model->Filter("South");
    std::vector<std::string> changes;
    auto subscription = _model->Promocodes().ObserveChanged().Subscribe(
        [&](const Platform::CollectionChangedEvent<BonusData>& change) {
            changes.push_back(change.Action == Platform::CollectionChangedAction::Add ? "add" : "other");
        });
    _model->ClearAll();
    EXPECT_TRUE(Filters().empty());
    EXPECT_EQ(_model->Promocodes().Count(), 0U);

    Load(json::array({Promo(1, "North"), Promo(2, "South"), Promo(5, "North")}));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 5})) << "each bonus of the new load once";
    // The last change seen by a subscriber is an added bonus, with no other kind of change
    // following it.
    EXPECT_EQ(changes.back(), "add");
    EXPECT_EQ(Filters(), PartnerNames());
    // A second load without ClearAll offers each name once.
    Load(json::array({Promo(1, "North")}));
    EXPECT_EQ(Filters(), PartnerNames());
}

TEST_F(BonusesWindowTests, ThePlayButtonAsksForTheChat) {
    std::vector<EDockCategory> asked;
    auto subscription =
        _model->GoToChat().Subscribe([&](EDockCategory category) { asked.push_back(category); });
    _model->OnPlayButtonPressed();
    // Comparing the whole vector also proves that one press asks exactly once.
    EXPECT_EQ(asked, std::vector<EDockCategory>{EDockCategory::Chat});
}

} // namespace
} // namespace Companion
