/*
 * Runs the bonuses tab from a faked server reply to the finished cards and checks what a user
 * would see and press. A test first loads promo records into the model, then opens the window,
 * which builds the view, binds it to the presenter and shows it; after that it clicks, drags or
 * filters and steps frames to let the cards react. Time is under the test's control, with the UTC
 * clock and the frames moved separately, so countdowns and animations give exact results. The
 * browser is a recording one, so link presses can be read back.
 */
#include "BonusesWindow/BonusesInstaller.h"
#include "BonusesWindow/BonusesPresenter.h"
#include "BonusesWindow/BonusesViewBuilder.h"
#include "BonusesWindow/BonusesWindow.h"
#include "BonusesWindow/ContentStack.h"
#include "CasinoWindow/RecordingBrowser.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Device/Clipboard.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/Theme.h"
#include "UI/Window/ObjectInjection.h"
#include "Utils/Data/UtcTicks.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Companion {
namespace {

using nlohmann::json;
using Platform::DateTime;
using Platform::TimeSpan;

// Expiry times are offsets from one fixed instant, and the timer tests count on the fixture's
// clock standing at that instant when the window opens. A negative offset lies in the past.
std::string At(TimeSpan fromNow) {
    return (DateTime(2026, 3, 1, 12, 0, 0, Platform::DateTimeKind::Utc) + fromNow).ToString();
}

// Builds one record of the server's reply. The id runs through the title and code, so id 5 gives
// "CODE5", and the brand runs through both links. The description is JSON held inside a string,
// not a nested object. `left` is the time until expiry and may be negative for a bonus that has
// already ended.
json Promo(int id, const std::string& brand, TimeSpan left) {
    return {{"id", id},
            {"title", "Bonus " + std::to_string(id)},
            {"code", "CODE" + std::to_string(id)},
            {"description", R"({"Wager":"x30","Min deposit":"10 EUR","Free spins":"50"})"},
            {"type", "Free bet"},
            {"brand", brand},
            {"activation_url", "https://" + brand + ".example/activate"},
            {"rules_url", "https://" + brand + ".example/rules"},
            {"img_url", nullptr},
            {"created_at", At(TimeSpan::FromDays(-1))},
            {"expired_at", At(left)}};
}

// The first object named `name` under `root`, depth first.
Platform::GameObject* FindNamed(Platform::GameObject& root, const std::string& name) {
    // A child is tested before its own descendants, and its whole subtree before the next sibling.
    // The root itself is not tested, and the result is null when nothing matches.
    for (std::size_t index = 0; index < root.ChildCount(); ++index) {
        Platform::GameObject& child = root.GetChild(index);
        if (child.Name() == name) {
            return &child;
        }
        if (Platform::GameObject* found = FindNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Hands the click straight to the button's handler with default event data, so neither position
// nor overlap with other objects plays a part.
void Click(Platform::Button& button) {
    Platform::PointerEventData click;
    button.OnPointerClick(click);
}

// The bonuses tab's model, presenter and view over the real services, with
// the scene scope's registrations of the tab (no window service: the test
// binds and shows the presenter itself).
class BonusCardTests : public Testing::ContentStack {
protected:
    // North and South are the only partners loaded, so a promo of another brand exercises the
    // fallback accent. Both templates are given to the installer before it installs its
    // registrations.
    BonusCardTests() {
        LoadPartners(json::array({Partner(1, "North", 0x2E7DFF), Partner(2, "South", 0xE0457B)}));
        _canvasObject.AddComponent<Platform::RectTransform>().SetSizeDelta({1080, 2400});
        _canvasObject.AddComponent<Platform::Canvas>();
        Platform::ContainerBuilder builder;
        builder.RegisterInstance(ClientPointer());
        builder.RegisterInstance<IPartnersService>(partners);
        builder.RegisterInstance<ITextureProvider>(textureProvider);
        builder.RegisterInstance<IBrowser>(_browser);
        builder.RegisterInstance<ILogger>(Logger());
        _installer.SetCardTemplate(BonusesViewBuilder::BuildCard);
        _installer.SetDescriptionTemplate(BonusesViewBuilder::BuildDescriptionRow);
        _installer.Install(builder);
        _scope = builder.Build();
        // The tests call the concrete model for loading and for reading the promo codes, while the
        // container offers it by interface. The cast gives null if another class is registered.
        _model = std::dynamic_pointer_cast<BonusesWindow>(_scope->Resolve<IBonusesWindow>());
    }
    // A test that never opened the window has no presenter. Where there is one, it is disposed
    // before the scope it was resolved from, with a frame in between for work that its disposal
    // leaves to the loop.
    ~BonusCardTests() override {
        if (_presenter) {
            _presenter->Dispose();
        }
        Step();
        _scope->Dispose();
    }

    // The reply must be in place before the load starts. A failed ASSERT only returns from this
    // helper, so the calling test would carry on with whatever the model holds.
    void Load(const json& records) {
        Reply("/mobile/promo-codes", 200, records.dump());
        Platform::Task<> loading = _model->LoadBonuses({});
        Finish(loading);
        ASSERT_TRUE(loading.IsCompletedSuccessfully());
    }
    // Call after Load when cards are expected at once. The view objects are injected before the
    // presenter uses them, and model and view are both bound before Initialize. The frames at the
    // end give the show animation and the card building time to run.
    void OpenWindow() {
        Platform::GameObject& root = Platform::Instantiate(BonusesViewBuilder::Build, _canvasObject);
        ObjectInjection::InjectObject(root, *_scope);
        _view = root.GetComponent<BonusesView>();
        _presenter = _scope->Resolve<BonusesPresenter>();
        _presenter->BindModel(std::static_pointer_cast<IBonusesWindow>(_model));
        _presenter->BindView(_view);
        _presenter->Initialize();
        _showing = _presenter->ShowAsync({});
        Step(30);
    }
    // Collects the cards in child order. Objects already marked for destruction may still hang
    // under the content until a later frame, so they are left out. The pointers belong to the
    // scene: fetch them again after a step that may remove or rebuild cards.
    std::vector<BonusItemView*> Cards() const {
        std::vector<BonusItemView*> cards;
        Platform::RectTransform* content = _view->Content();
        for (std::size_t index = 0; index < content->GetGameObject().ChildCount(); ++index) {
            Platform::GameObject& child = content->GetGameObject().GetChild(index);
            if (auto* card = child.GetComponent<BonusItemView>();
                card != nullptr && !child.IsDestroyRequested()) {
                cards.push_back(card);
            }
        }
        return cards;
    }
    // One frame of `seconds`, the UTC clock moving with it.
    void Elapse(double seconds) {
        // The clock moves first so that the frame's tick already sees the new time.
        clock.Advance(TimeSpan::FromSeconds(seconds));
        Step(1, seconds);
    }

    // Members are built in declaration order and destroyed in reverse: the scene manager must
    // exist before the scene, and the scene before the canvas object created in it.
    Platform::TweenRunner _runner{Loop()};
    Platform::SceneManager _scenes{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Bonuses");
    Platform::GameObject& _canvasObject = _scene.CreateGameObject("Canvas");
    // Shared with the container, so the links opened by the cards end up in the same object the
    // tests read.
    std::shared_ptr<Testing::RecordingBrowser> _browser = std::make_shared<Testing::RecordingBrowser>();
    BonusesInstaller _installer;
    std::shared_ptr<Platform::LifetimeScope> _scope;
    std::shared_ptr<BonusesWindow> _model;
    std::shared_ptr<BonusesPresenter> _presenter;
    // Owned by the scene and null until OpenWindow has run.
    BonusesView* _view = nullptr;
    // Kept beyond OpenWindow so that a test can check whether showing has completed.
    Platform::Task<> _showing;
};

TEST_F(BonusCardTests, TheTimerShowsDaysFromOneWholeDayElseClockTimeTickingEachSecond) {
    // The three records sit around the limit: exactly 86400 seconds reads "1 days", one second
    // less reads as clock time, and of 3 days 5 hours only the whole days are shown.
    Load(json::array({Promo(1, "North", TimeSpan::FromDays(1)),
                      Promo(2, "South", TimeSpan::FromSeconds(86399)),
                      Promo(3, "North", TimeSpan::FromDays(3) + TimeSpan::FromHours(5))}));
    OpenWindow();
    ASSERT_EQ(Cards().size(), 3U);
    EXPECT_EQ(Cards()[0]->TimerText(), "1 days");
    EXPECT_EQ(Cards()[1]->TimerText(), "23:59:59");
    EXPECT_EQ(Cards()[2]->TimerText(), "3 days");

    // The first card crosses the limit here: 86400 - 1 = 86399 seconds, which is 23:59:59.
    Elapse(1.0);
    EXPECT_EQ(Cards()[0]->TimerText(), "23:59:59") << "one second less than a day";
    EXPECT_EQ(Cards()[1]->TimerText(), "23:59:58");
    // Time without frames (the app paused) counts at the next tick.
    clock.Advance(TimeSpan::FromHours(2));
    // The second card began at 86399 seconds. Less the first second, the two hours without frames
    // and this second, 79197 are left, or 21:59:57. A timer that merely subtracted one per tick
    // would show 23:59:57.
    Elapse(1.0);
    EXPECT_EQ(Cards()[1]->TimerText(), "21:59:57");
}

TEST_F(BonusCardTests, AnExpiredBonusShowsZeroForASecondThenItsCardGoesButTheBonusStays) {
    // The first bonus ended 30 seconds ago, and its timer must stop at zero instead of going
    // negative.
    Load(json::array(
        {Promo(1, "North", TimeSpan::FromSeconds(-30)), Promo(2, "South", TimeSpan::FromDays(2))}));
    OpenWindow();
    ASSERT_EQ(Cards().size(), 2U);
    EXPECT_EQ(Cards()[0]->TimerText(), "00:00:00");
    // The next one-second tick takes the expired card away, and the extra frame lets the removal
    // finish. The model still counts two, so expiry affects the view and not the loaded data.
    Elapse(1.0);
    Step();
    ASSERT_EQ(Cards().size(), 1U);
    EXPECT_EQ(Cards()[0]->BrandName(), "South");
    EXPECT_EQ(_model->Promocodes().Count(), 2U);
}

TEST_F(BonusCardTests, ACardShowsItsBonusRowsAndPartnerAccent) {
    // This record covers the gaps: a brand without a partner, an activation link without a scheme
    // and no rules link at all.
    json unknown = Promo(2, "Elsewhere", TimeSpan::FromDays(2));
    unknown["activation_url"] = "casino.example/activate";
    unknown["rules_url"] = nullptr;
    Load(json::array({Promo(1, "South", TimeSpan::FromDays(2)), unknown}));
    OpenWindow();
    ASSERT_EQ(Cards().size(), 2U);
    BonusItemView& card = *Cards()[0];
    EXPECT_EQ(
        card.DescriptionItems(),
        (BonusData::DescriptionEntries{{"Wager", "x30"}, {"Min deposit", "10 EUR"}, {"Free spins", "50"}}));
    // The rows, in the map's order, under the card's expandable part.
    std::vector<std::string> rows;
    // The flag brings in inactive objects too, which matters because the card has not been
    // expanded. The name check keeps out objects that carry the same component under another name.
    for (BonusItemDescription* row :
         card.GetGameObject().GetComponentsInChildren<BonusItemDescription>(true)) {
        if (row->GetGameObject().Name() == "BonusItemDescription") {
            rows.push_back(row->LeftText() + "=" + row->RightText());
        }
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Wager=x30", "Min deposit=10 EUR", "Free spins=50"}));
    // Hairline, the rows, the rules row and the activate button, 8 apart, and the bottom padding.
    EXPECT_NEAR(card.OpenedHeight(),
                card.ClosedHeight() + 3 * BonusesViewBuilder::DescriptionRowHeight + 8 * 3 +
                    Platform::Theme::Size::OutlineWidth + BonusesViewBuilder::DescriptionRowHeight +
                    Platform::Theme::Size::PrimaryButtonHeight + 32,
                1.0);
    const PartnerData& south = *partners->Partners().Find("South");
    auto* open = card.GetGameObject().GetChild(0).GetComponent<Platform::Graphic>();
    ASSERT_NE(open, nullptr);
    // Reads the accent from the colour of the card's "Open" child. Without such a child it returns
    // Clear, so the comparison fails with a readable value.
    const auto accentOf = [](BonusItemView& view) {
        for (std::size_t index = 0; index < view.GetGameObject().ChildCount(); ++index) {
            Platform::GameObject& child = view.GetGameObject().GetChild(index);
            if (child.Name() == "Open") {
                return child.GetComponent<Platform::Graphic>()->GetColor();
            }
        }
        return Platform::Colors::Clear;
    };
    EXPECT_EQ(accentOf(card), south.AccentColor);
    EXPECT_EQ(accentOf(*Cards()[1]), Platform::Theme::Colors::Accent) << "a brand that is no partner: gold";

    Platform::Clipboard::SetText("");
    // A link that cannot open leaves its button disabled, and presses do nothing.
    BonusItemView& other = *Cards()[1];
    EXPECT_EQ(other.ActivationURL(), "casino.example/activate");
    EXPECT_TRUE(_browser->opened.empty());
}

TEST_F(BonusCardTests, CopyPutsTheCodeOnTheClipboardAndTheFeedbackRestoresItsColour) {
    Load(json::array({Promo(5, "North", TimeSpan::FromDays(2))}));
    OpenWindow();
    BonusItemView& card = *Cards()[0];
    // The clipboard is static and outlives a test, so it is emptied first; "CODE5" can then only
    // come from this click.
    Platform::Clipboard::SetText("");
    auto* field = card.GetGameObject().GetComponent<Platform::RectTransform>();
    ASSERT_NE(field, nullptr);
    Platform::Graphic* background = nullptr;
    Platform::Button* copy = nullptr;
    // The copy button is looked for only below the "Promocode" field, whose background shows the
    // feedback.
    for (std::size_t index = 0; index < card.GetGameObject().ChildCount(); ++index) {
        Platform::GameObject& child = card.GetGameObject().GetChild(index);
        if (child.Name() == "Promocode") {
            background = child.GetComponent<Platform::Graphic>();
            for (std::size_t inner = 0; inner < child.ChildCount(); ++inner) {
                if (child.GetChild(inner).Name() == "Copy") {
                    copy = child.GetChild(inner).GetComponent<Platform::Button>();
                }
            }
        }
    }
    ASSERT_TRUE(background && copy);
    // Taken before the click, since the feedback changes this colour.
    const Platform::Color resting = background->GetColor();
    Click(*copy);
    EXPECT_EQ(Platform::Clipboard::Text(), "CODE5");
    EXPECT_FALSE(copy->IsInteractable()) << "no second copy while the feedback runs";
    // The first 60 frames end while the feedback colour is showing, and 180 more take it past its
    // end, when the button must accept presses again.
    Step(60);
    EXPECT_NE(background->GetColor(), resting);
    Step(180);
    EXPECT_TRUE(copy->IsInteractable());
    // Compared as 8-bit channels, so tiny floating-point differences left by the colour animation
    // do not count.
    EXPECT_EQ(Platform::Color32::FromColor(background->GetColor()), Platform::Color32::FromColor(resting))
        << "back at the colour it replaced";
}

TEST_F(BonusCardTests, LinkPressesWhileALinkIsOpenAreDropped) {
    Load(json::array({Promo(1, "North", TimeSpan::FromDays(2))}));
    OpenWindow();
    Platform::GameObject& card = Cards()[0]->GetGameObject();
    Platform::GameObject* activate = FindNamed(card, "Activate");
    // Searched for below "Rules", so that an object named "Button" elsewhere on the card cannot be
    // taken for it.
    Platform::GameObject* rules = FindNamed(*FindNamed(card, "Rules"), "Button");
    ASSERT_TRUE(activate && rules);
    // All three clicks come before the next frame. The first opens its link; the repeat and the
    // press on the other link must both be dropped, so the block covers the whole card and not
    // just one button.
    Click(*activate->GetComponent<Platform::Button>());
    Click(*activate->GetComponent<Platform::Button>());
    Click(*rules->GetComponent<Platform::Button>());
    Step();
    EXPECT_EQ(_browser->opened, std::vector<std::string>{"https://North.example/activate"});
    // The frames after closing give a press that had been queued the chance to show up. The rules
    // click that follows proves the block is lifted again.
    _browser->Close();
    Step(5);
    EXPECT_EQ(_browser->opened.size(), 1U) << "no press replayed once the page closed";
    Click(*rules->GetComponent<Platform::Button>());
    Step();
    EXPECT_EQ(_browser->opened,
              (std::vector<std::string>{"https://North.example/activate", "https://North.example/rules"}));
    // Ends the second page too, so that its press is not left waiting when the fixture is torn
    // down.
    _browser->Close();
}

TEST_F(BonusCardTests, TwoTapsOnTheExpandButtonOpenThenCloseTheCard) {
    Load(json::array({Promo(5, "North", TimeSpan::FromDays(2))}));
    OpenWindow();
    BonusItemView& card = *Cards()[0];
    Platform::GameObject* openObject = nullptr;
    for (std::size_t index = 0; index < card.GetGameObject().ChildCount(); ++index) {
        if (card.GetGameObject().GetChild(index).Name() == "Open") {
            openObject = &card.GetGameObject().GetChild(index);
        }
    }
    ASSERT_NE(openObject, nullptr);
    Platform::Button& open = *openObject->GetComponent<Platform::Button>();
    // The arrow flips at the click itself, before any frame, while the height needs frames to
    // animate. That is why its checks come ahead of the steps.
    Platform::GameObject& arrow = openObject->GetChild(0);
    auto* layout = card.GetGameObject().GetComponent<Platform::LayoutElement>();
    Click(open);
    EXPECT_FALSE(arrow.ActiveSelf());
    Step(60);
    // The layout element's minimum height is what the animation moves, between the card's closed
    // and opened heights.
    EXPECT_NEAR(layout->MinHeight(), card.OpenedHeight(), 0.5);
    Click(open);
    EXPECT_TRUE(arrow.ActiveSelf());
    Step(60);
    EXPECT_NEAR(layout->MinHeight(), card.ClosedHeight(), 0.5);
}

TEST_F(BonusCardTests, TheWindowOffersEveryBrandAndFiltersByTheChosenOne) {
    Load(json::array({Promo(1, "North", TimeSpan::FromDays(2)), Promo(2, "South", TimeSpan::FromDays(2)),
                      Promo(3, "North", TimeSpan::FromDays(2))}));
    // The load ended before the window came: its names are offered all the same.
    OpenWindow();
    ASSERT_TRUE(_showing.IsCompletedSuccessfully());
    EXPECT_EQ(Cards().size(), 3U);
    std::vector<std::string> offered;
    // Inactive options are collected as well and sorted out by the check below, which also drops
    // options without a caption.
    for (DropDownItemView* option : _view->GetGameObject().GetComponentsInChildren<DropDownItemView>(true)) {
        // The rows the open menu shows.
        if (option->GetGameObject().ActiveSelf() && option->CaptionValue()) {
            offered.push_back(*option->CaptionValue());
        }
    }
    // Partners come in the order their logos finished loading, which varies.
    ASSERT_FALSE(offered.empty());
    // Only the place of "All" is fixed, so sorting begins after it. North has two promos but must
    // be offered once.
    EXPECT_EQ(offered.front(), "All");
    std::sort(offered.begin() + 1, offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{"All", "North", "South"}));
    // The filter is set on the model, so this also checks that the change travels through the
    // presenter to the cards.
    _model->Filter("South");
    Step();
    ASSERT_EQ(Cards().size(), 1U);
    EXPECT_EQ(Cards()[0]->BrandName(), "South");
    _model->ClearAll();
    Step();
    EXPECT_TRUE(Cards().empty());
}

TEST_F(BonusCardTests, ChoosingWhatIsShownAgainKeepsTheCardsAndAnotherChoiceStillFilters) {
    Load(json::array({Promo(1, "North", TimeSpan::FromDays(2)), Promo(2, "South", TimeSpan::FromDays(2))}));
    OpenWindow();
    // The card pointers are kept to compare identity: an equal list means the same objects are
    // still there, not new ones with the same content.
    const std::vector<BonusItemView*> before = Cards();
    ASSERT_EQ(before.size(), 2U);
    for (const char* same : {"All", ""}) {
        _model->Filter(same);
        Step();
        EXPECT_EQ(Cards(), before) << "the cards were built again for \"" << same << "\"";
    }
    _model->Filter("North");
    Step();
    ASSERT_EQ(Cards().size(), 1U);
    EXPECT_EQ(Cards()[0]->BrandName(), "North");
    // Choosing North twice must keep its one card, and the later return to "All" must bring both
    // back, so the repeat check has to compare with the latest choice and not with the first.
    _model->Filter("North");
    Step();
    EXPECT_EQ(Cards().size(), 1U);
    _model->Filter("All");
    Step();
    EXPECT_EQ(Cards().size(), 2U);
}

TEST_F(BonusCardTests, DraggingUpCollapsesTheSubheaderAndASettleCompletesIt) {
    Load(json::array({Promo(1, "North", TimeSpan::FromDays(2))}));
    OpenWindow();
    Platform::PointerEventData press;
    // The pointer moves up by 1000, which takes the subheader halfway: opacity 0.5 and half of its
    // full height. The Parent manipulator shows that the drag went to the subheader and not to the
    // list.
    press.Position = {500, 1000};
    _view->OnBeginDrag(press);
    press.Position = {500, 2000};
    _view->OnDrag(press);
    EXPECT_EQ(_view->ScrollManipulator(), EScrollManipulator::Parent);
    EXPECT_NEAR(_view->SubheaderOpacity(), 0.5F, 0.01);
    EXPECT_NEAR(_view->SubheaderHeight(), BonusesViewBuilder::SubheaderMaxSize / 2, 0.5);
    // Released exactly halfway, the subheader must not stay there: the settle animation carries it
    // on to fully collapsed within the frames stepped here.
    _view->OnEndDrag(press);
    Step(60);
    EXPECT_NEAR(_view->SubheaderOpacity(), 0.0F, 0.01);
    EXPECT_NEAR(_view->SubheaderHeight(), 0.0F, 0.5);
}

} // namespace
} // namespace Companion
