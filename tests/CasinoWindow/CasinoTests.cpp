/*
 * Checks the casino window at two levels: the model alone, and the whole window assembled by its
 * installer. The model makes one item per loaded partner and opens links through a browser that
 * records each address and keeps its page open until Close is called. That lets a test press again
 * while a page is still open. The last test builds the view, resolves model and presenter from a
 * container and clicks the real buttons.
 */
#include "BonusesWindow/ContentStack.h"
#include "CasinoWindow/Casino.h"
#include "CasinoWindow/CasinoInstaller.h"
#include "CasinoWindow/CasinoPresenter.h"
#include "CasinoWindow/CasinoView.h"
#include "CasinoWindow/CasinoViewBuilder.h"
#include "CasinoWindow/RecordingBrowser.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/Theme.h"
#include "UI/Window/ObjectInjection.h"

#include <gtest/gtest.h>

namespace Companion {
namespace {

using nlohmann::json;

// Unlike a fixture that loads partners up front, this one leaves it to the tests, so the state
// before loading can be checked too. The base class is constructed first, so partners exists when
// the model takes it.
class CasinoTests : public Testing::ContentStack {
protected:
    std::shared_ptr<Testing::RecordingBrowser> _browser = std::make_shared<Testing::RecordingBrowser>();
    std::shared_ptr<Casino> _model = std::make_shared<Casino>(partners, _browser, Logger());
};

TEST_F(CasinoTests, FillsOnceFromTheLoadedPartnersInTheirOrder) {
    _model->Initialize();
    EXPECT_EQ(_model->CasinoItems().Count(), 0U) << "no partners loaded yet";
    LoadPartners(json::array({Partner(1, "North", 0x2E7DFF), Partner(2, "South", 0xE0457B)}));
    // The earlier call found no partners and must not block this one, while the repeated call must
    // not add the items again.
    _model->Initialize();
    _model->Initialize();
    ASSERT_EQ(_model->CasinoItems().Count(), 2U);
    std::vector<std::string> urls;
    for (const CasinoItemData& item : _model->CasinoItems()) {
        const PartnerData* partner = nullptr;
        // Items are matched to partners by address, which differs for each partner because it is
        // built from the name.
        for (const auto& [name, data] : partners->Partners()) {
            if (data.Url == item.Url) {
                partner = &data;
            }
        }
        ASSERT_NE(partner, nullptr);
        EXPECT_EQ(item.AccentColor, partner->AccentColor);
        EXPECT_EQ(item.TextLogo, partner->TextLogo);
        urls.push_back(item.Url);
    }
    // The expected order is read from the partners service, as it depends on which partner
    // finished loading first.
    std::vector<std::string> expected;
    for (const auto& [name, data] : partners->Partners()) {
        expected.push_back(data.Url);
    }
    EXPECT_EQ(urls, expected);
}

TEST_F(CasinoTests, OpensOnlyWebLinksAndDropsPressesWhileOneIsOpen) {
    // No frame is stepped in this test, so each outcome has to be settled within the call that
    // causes it.
    Platform::Task<> first = _model->OpenLink("https://north.example/", {});
    Platform::Task<> second = _model->OpenLink("https://south.example/", {});
    EXPECT_TRUE(second.IsCompletedSuccessfully()) << "dropped while a page is open";
    EXPECT_FALSE(first.IsCompleted());
    _browser->Close();
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    // An empty address, one with no scheme and two with schemes other than the web's. Each call
    // still completes successfully and leaves only a warning.
    for (const char* url : {"", "north.example", "javascript:alert(1)", "file:///etc/passwd"}) {
        Platform::Task<> refused = _model->OpenLink(url, {});
        EXPECT_TRUE(refused.IsCompletedSuccessfully()) << url;
    }
    EXPECT_EQ(_browser->opened, std::vector<std::string>{"https://north.example/"});
    EXPECT_EQ(LogCount(Platform::LogType::Warning, "Refused to open a partner link"), 4U);

    // Cancelled with its token, the next press opens again.
    Platform::CancellationTokenSource source;
    Platform::Task<> cancelled = _model->OpenLink("https://north.example/", source.Token());
    source.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
    Platform::Task<> again = _model->OpenLink("https://south.example/", {});
    EXPECT_FALSE(again.IsCompleted());
    _browser->Close();
    // North, North again for the cancelled call, then South. The dropped press and the four
    // refused addresses never reached the browser.
    EXPECT_EQ(_browser->opened.size(), 3U);
}

TEST_F(CasinoTests, ACardDropsPressesWhileItsLinkIsOpenAndOneWithoutAWebLinkIsDisabled) {
    // Without a scheme this is not a web link, so the South card has to come out disabled.
    json south = Partner(2, "South", 0xE0457B);
    south["url"] = "south.example";
    LoadPartners(json::array({Partner(1, "North", 0x2E7DFF), south}));
    Platform::SceneManager scenes{Loop()};
    Platform::GameObject& canvas = scenes.CreateScene("Casino").CreateGameObject("Canvas");
    canvas.AddComponent<Platform::RectTransform>().SetSizeDelta({1080, 2400});
    canvas.AddComponent<Platform::Canvas>();
    Platform::ContainerBuilder builder;
    // The services the installer's own registrations rely on are supplied from the fixture, so the
    // window works with the same partners and recording browser the test inspects.
    builder.RegisterInstance<IPartnersService>(partners);
    builder.RegisterInstance<IBrowser>(_browser);
    builder.RegisterInstance<ILogger>(Logger());
    CasinoInstaller().Install(builder);
    std::shared_ptr<Platform::LifetimeScope> scope = builder.Build();
    auto model = scope->Resolve<ICasino>();
    // Filled before the presenter is bound, so the items already exist when it initializes.
    model->Initialize();
    Platform::GameObject& root = Platform::Instantiate(CasinoViewBuilder::Build, canvas);
    ObjectInjection::InjectObject(root, *scope);
    auto presenter = scope->Resolve<CasinoPresenter>();
    presenter->BindModel(model);
    presenter->BindView(root.GetComponent<CasinoView>());
    presenter->Initialize();
    std::vector<CasinoItem*> cards = root.GetComponentsInChildren<CasinoItem>();
    ASSERT_EQ(cards.size(), 2U);
    // Card order follows the order in which the partners finished loading, so the two are swapped
    // if needed to put North first.
    if (cards[0]->Url() != "https://North.example/") {
        std::swap(cards[0], cards[1]);
    }
    Platform::Button& disabled = *cards[1]->GetGameObject().GetComponentInChildren<Platform::Button>();
    EXPECT_FALSE(disabled.IsInteractable());
    // The button is dimmed as well as blocked, so the player can see that it does nothing.
    EXPECT_FLOAT_EQ(disabled.GetGameObject().GetComponent<Platform::CanvasGroup>()->Alpha(),
                    Platform::Theme::DisabledAlpha);
    Platform::Button& play = *cards[0]->GetGameObject().GetComponentInChildren<Platform::Button>();
    EXPECT_TRUE(play.IsInteractable());
    Platform::PointerEventData click;
    play.OnPointerClick(click);
    // Pressed again before any frame has run, so the drop cannot depend on a later update.
    play.OnPointerClick(click);
    Step();
    _browser->Close();
    // Extra frames after closing give a wrongly queued second press time to open its page.
    Step(5);
    EXPECT_EQ(_browser->opened, std::vector<std::string>{"https://North.example/"})
        << "the press made while the page was open is not replayed";
    // A press made after the page has closed works again, so the card is not left blocked.
    play.OnPointerClick(click);
    Step();
    EXPECT_EQ(_browser->opened.size(), 2U);
    _browser->Close();
    // The presenter goes before the scope it was resolved from, and both before the scene objects,
    // which live until the end of the test.
    presenter->Dispose();
    scope->Dispose();
}

} // namespace
} // namespace Companion
