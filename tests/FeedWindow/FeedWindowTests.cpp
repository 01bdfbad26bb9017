/*
 * Drives the feed window inside a signed-in scene, with the server's replies queued in advance
 * through _home. The model and the view are handled separately: LoadPage asks the IFeed for a page
 * directly, while Open brings up the window and finds its view in the scene. The tests then read
 * cards, filter chips and the failed look from the object tree, and act by clicking buttons or
 * flinging the root scroll view. Loading, opening and pictures all take frames, so a test waits
 * with Until before it checks their results.
 */
#include "FeedWindow/FeedItem.h"
#include "FeedWindow/FeedWindowView.h"
#include "FeedWindow/IFeed.h"
#include "MainWindow/SignedInScene.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/Text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace Companion::FeedWindowTests {

namespace {

using HomeTesting::HomeRoutes;

void Click(Platform::Button& button) {
    Platform::PointerEventData click;
    button.OnPointerClick(click);
}

class FeedWindow : public HomeTesting::SignedInScene {
protected:
    FeedWindow() {
        SignIn();
        BuildScope();
        _feed = _scope->Resolve<IFeed>();
    }
    // A test may end with its window open. The close is awaited here, while the scene of the base
    // class still exists to run its frames.
    ~FeedWindow() override {
        if (_windows->IsOpen<IFeed>()) {
            Platform::Task<> closing = _windows->CloseAsync<IFeed>();
            Until([&] { return closing.IsCompleted(); });
        }
    }

    // Works with or without an open window, since it goes to the model. A failed ASSERT leaves
    // only this helper, not the test that called it; the same holds for Open and FlingToTheEnd.
    void LoadPage() {
        Platform::Task<bool> load = _feed->TryLoadMoreFeed({});
        ASSERT_TRUE(Until([&] { return load.IsCompleted(); }));
        ASSERT_FALSE(load.IsFaulted());
    }
    void Open() {
        Platform::Task<std::shared_ptr<IFeed>> opening = _windows->OpenAsync<IFeed>();
        ASSERT_TRUE(Until([&] { return opening.IsCompleted(); }));
        ASSERT_FALSE(opening.IsFaulted());
        // Looked up anew at every Open, because a reopened window may have another view and the
        // old pointer must not be used after a close.
        _view = _sceneObjects.UIRoot->GetGameObject().GetComponentInChildren<FeedWindowView>();
        ASSERT_NE(_view, nullptr);
    }
    // The cards in list order.
    std::vector<FeedItem*> Cards() const {
        std::vector<FeedItem*> cards;
        Platform::GameObject& content = _view->ContentRoot()->GetGameObject();
        for (std::size_t index = 0; index < content.ChildCount(); ++index) {
            // Children that are not cards are passed over, so an index into the result counts
            // cards and not children.
            if (auto* card = content.GetChild(index).GetComponent<FeedItem>()) {
                cards.push_back(card);
            }
        }
        return cards;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (FeedItem* card : Cards()) {
            shown.push_back(card->GetGameObject().ActiveSelf());
        }
        return shown;
    }
    static std::string TextOf(FeedItem& card, const char* child) {
        for (std::size_t index = 0; index < card.GetGameObject().ChildCount(); ++index) {
            Platform::GameObject& object = card.GetGameObject().GetChild(index);
            if (object.Name() == child) {
                return object.GetComponent<Platform::Text>()->GetText();
            }
        }
        // Returned when no direct child has the name, so a comparison fails with a readable value.
        return "(none)";
    }
    // The card's picture is in and its loading look gone (the card has
    // registered its kind by then).
    static bool PictureShown(FeedItem& card) {
        for (const Platform::Image* image :
             card.GetGameObject().GetComponentsInChildren<Platform::Image>(true)) {
            if (image->GetGameObject().Name() == "Image") {
                // A sprite alone is not enough: the colour must also be back to full alpha, which
                // is how the end of the loading look is recognised.
                return image->GetSprite() != nullptr && image->GetColor().a == 1.0F;
            }
        }
        return false;
    }
    bool EveryPictureShown() const {
        const std::vector<FeedItem*> cards = Cards();
        // all_of is true for an empty list, so without the first check a wait could end before any
        // card exists.
        return !cards.empty() &&
               std::all_of(cards.begin(), cards.end(), [](FeedItem* card) { return PictureShown(*card); });
    }
    bool ChipShown(EFeedItemType kind) const {
        return _view->NavigationItems().at(kind)->GetGameObject().ActiveSelf();
    }
    void Press(EFeedItemType kind) { Click(*_view->NavigationItems().at(kind)); }
    Platform::GameObject& Child(const char* name) const {
        Platform::GameObject& root = _view->GetGameObject();
        for (std::size_t index = 0; index < root.ChildCount(); ++index) {
            if (root.GetChild(index).Name() == name) {
                return root.GetChild(index);
            }
        }
        // Only direct children of the view are searched. Throwing makes a wrong name fail the test
        // at once, where a null could not be returned as a reference.
        throw std::out_of_range(name);
    }
    bool FailedLookShown() const { return Child("FailedPage").ActiveSelf(); }
    void Retry() { Click(*Child("FailedPage").GetComponentInChildren<Platform::Button>()); }
    // Flings down the root scroll view until it rests at its end.
    void FlingToTheEnd() {
        // A frame first, as for a finger: the scroll view sees what changed.
        Step();
        Platform::RectTransform& content = *_sceneObjects.UIRoot;
        // The distance the content can travel: a height of 3000 in a viewport of 2000 gives 1000,
        // and the loop stops from 999 on. It is measured once, so items that arrive during the
        // flings do not move the goal. The cap of 20 flings ends the loop when the end is never
        // reached, and the ASSERT below then reports it.
        const float area = content.GetRect().Height - _sceneObjects.RootScrollRect->ViewportSize();
        for (int fling = 0; fling < 20 && content.AnchoredPosition().y < area - 1; ++fling) {
            _sceneObjects.RootScrollRect->SetVelocity(20000);
            Step(30);
        }
        ASSERT_GE(content.AnchoredPosition().y, area - 1);
    }

    std::shared_ptr<IFeed> _feed;
    FeedWindowView* _view = nullptr;
};

TEST_F(FeedWindow, CardsShowTheItemsWithTheirDatesAndKinds) {
    // Two wire types, "project-news" and "app-news", share the kind News, so the first page has
    // three cards but only two kinds. The fourth item, "promo", falls under None and is the third
    // kind.
    _home.QueueNews(
        {{200, HomeRoutes::FeedPage({_home.FeedItem(1, "project-news"), _home.FeedItem(2, "app-news"),
                                     _home.FeedItem(3, "bonus", "2024-12-31T23:30:00Z")})},
         {200, HomeRoutes::FeedPage({_home.FeedItem(4, "promo", "2024-03-05T10:00:00+02:00")})}});
    LoadPage();
    Open();
    ASSERT_TRUE(Until([&] { return Cards().size() == 3 && EveryPictureShown(); }));
    std::vector<FeedItem*> cards = Cards();
    ASSERT_EQ(cards.size(), 3U);
    EXPECT_EQ(TextOf(*cards[0], "Date"), "05/03/24");
    // Day, month, two-digit year. The time is half an hour before midnight UTC on the last day of
    // the year, so moving it to a later zone would show another day and year.
    EXPECT_EQ(TextOf(*cards[2], "Date"), "31/12/24");
    EXPECT_EQ(TextOf(*cards[0], "Header"), "News 1");
    EXPECT_EQ(cards[0]->Type(), EFeedItemType::News);
    EXPECT_EQ(cards[1]->Type(), EFeedItemType::News);
    EXPECT_EQ(cards[2]->Type(), EFeedItemType::Bonus);
    // Two kinds: only the All chip shows.
    EXPECT_TRUE(ChipShown(EFeedItemType::All));
    EXPECT_FALSE(ChipShown(EFeedItemType::News));
    EXPECT_FALSE(ChipShown(EFeedItemType::Bonus));

    // A later page brings a third kind: its card follows, and the kind chips show.
    LoadPage();
    ASSERT_TRUE(Until([&] { return Cards().size() == 4 && EveryPictureShown(); }));
    EXPECT_EQ(Cards()[3]->Type(), EFeedItemType::None);
    EXPECT_TRUE(ChipShown(EFeedItemType::News));
    EXPECT_TRUE(ChipShown(EFeedItemType::Bonus));
    EXPECT_TRUE(ChipShown(EFeedItemType::None));
}

TEST_F(FeedWindow, FiltersHoldForCardsAddedLater) {
    _home.QueueNews(
        {{200, HomeRoutes::FeedPage(
                   {_home.FeedItem(1, "app-news"), _home.FeedItem(2, "bonus"), _home.FeedItem(3, "promo")})},
         {200, HomeRoutes::FeedPage({_home.FeedItem(4, "bonus"), _home.FeedItem(5, "project-news")})}});
    LoadPage();
    Open();
    // The first page already holds three kinds, News, Bonus and None, so the chips come up without
    // a second page.
    ASSERT_TRUE(Until([&] { return ChipShown(EFeedItemType::Bonus); }));
    Press(EFeedItemType::Bonus);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    LoadPage();
    ASSERT_TRUE(Until([&] { return Cards().size() == 5 && EveryPictureShown(); }));
    // Cards 4 and 5 arrive while the Bonus filter is on: the bonus card shows and the project-news
    // card is added hidden. The wait before this covers the pictures of hidden cards too.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, true, false}));
    Press(EFeedItemType::All);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true, true}));
    Press(EFeedItemType::News);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, true}));
    Press(EFeedItemType::None);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(FeedWindow, PressesGiveTheIdentifierExceptOnACardWhoseDateIsUnreadable) {
    // Item 8 has a date that cannot be read and item 9 a picture that cannot be fetched; item 7 is
    // the good one to compare with.
    _home.QueueNews({{200, HomeRoutes::FeedPage(
                               {_home.FeedItem(7, "app-news"), _home.FeedItem(8, "app-news", "yesterday"),
                                _home.FeedItem(9, "app-news", "2024-03-05T10:00:00Z", "missing.png")})}});
    LoadPage();
    Open();
    // Both bad cards log this message, so a count of 2 means that each has got as far as its
    // failure before anything is clicked.
    ASSERT_TRUE(Until([&] { return LogCount("Exception while initializing feed item") == 2; }));
    std::vector<int> pressed;
    Platform::Disposable presses =
        _feed->OpenFeedContentObservable().Subscribe([&](int id) { pressed.push_back(id); });
    for (FeedItem* card : Cards()) {
        Click(*card->GetGameObject().GetComponent<Platform::Button>());
    }
    // The card without a picture still opens its news; the one without a date does nothing.
    EXPECT_EQ(pressed, (std::vector<int>{7, 9}));
    EXPECT_EQ(TextOf(*Cards()[2], "Header"), "News 9");
}

TEST_F(FeedWindow, AFailedPageShowsTheFailedLookUntilATryGetsIt) {
    // One reply for each request, in order: the page loaded before opening, the failed scroll
    // load, the failed retry, and the page that finally comes.
    _home.QueueNews(
        {{200, HomeRoutes::FeedPage({_home.FeedItem(1, "app-news"), _home.FeedItem(2, "app-news"),
                                     _home.FeedItem(3, "bonus")})},
         {500, R"({"detail":"busy"})"},
         {503, "Service Unavailable"},
         {200, HomeRoutes::FeedPage({_home.FeedItem(4, "app-news"), _home.FeedItem(5, "bonus")})}});
    LoadPage();
    Open();
    ASSERT_TRUE(Until([&] { return Cards().size() == 3; }));
    EXPECT_FALSE(FailedLookShown());

    // The end of the feed asks for the next page, which fails: the cards stay
    // and the failed look shows under them.
    FlingToTheEnd();
    ASSERT_TRUE(Until([&] { return FailedLookShown(); }));
    EXPECT_EQ(_home.Paths("/mobile/news").size(), 2U);
    EXPECT_EQ(Cards().size(), 3U);
    EXPECT_EQ(LogCount("Failed to load more feed"), 1U);

    // Its button tries again; a second failure keeps the look.
    Retry();
    // The look is already showing from the first failure, so only the log count can tell that the
    // second try has ended.
    ASSERT_TRUE(Until([&] { return LogCount("Failed to load more feed") == 2; }));
    EXPECT_TRUE(FailedLookShown());
    EXPECT_EQ(_home.Paths("/mobile/news").size(), 3U);

    // The next end of the feed still loads: the items come, the look goes.
    FlingToTheEnd();
    // Cards and look are awaited together, since both must change before the list counts as
    // recovered.
    ASSERT_TRUE(Until([&] { return Cards().size() == 5 && !FailedLookShown(); }));
    EXPECT_EQ(TextOf(*Cards()[3], "Header"), "News 4");
    EXPECT_EQ(_home.Paths("/mobile/news").size(), 4U);
    EXPECT_EQ(LogCount("Failed to load more feed"), 2U);
}

TEST_F(FeedWindow, ReopeningShowsEveryItemLoadedSoFar) {
    _home.QueueNews(
        {{200, HomeRoutes::FeedPage({_home.FeedItem(1, "app-news"), _home.FeedItem(2, "app-news")})}});
    LoadPage();
    Open();
    // Only the cards are awaited, not their pictures, so the close may come while a download is
    // still running.
    ASSERT_TRUE(Until([&] { return Cards().size() == 2; }));
    Platform::Task<> closing = _windows->CloseAsync<IFeed>();
    ASSERT_TRUE(Until([&] { return closing.IsCompleted(); }));
    Open();
    // Checked without a wait: the cards must be there as soon as opening completes. No second page
    // is queued, so they come from what the model kept.
    EXPECT_EQ(Cards().size(), 2U);
    // Pictures come from the texture provider's memory: one download each.
    ASSERT_TRUE(Until([&] { return EveryPictureShown(); }));
    EXPECT_EQ(_home.Paths("/images/wide-1.png").size(), 1U);
    EXPECT_EQ(_home.Paths("/images/wide-2.png").size(), 1U);
}

} // namespace

} // namespace Companion::FeedWindowTests
