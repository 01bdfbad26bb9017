// The play button of the home's greetings zone, through the home tab as the
// machine opens it: the partner's address from the sign-in answer, the real
// presenters, models and browser, and pages the test closes.

#include "ApplicationUI/States/MainWindowState.h"
#include "MainWindow/IMainWindow.h"
#include "MainWindow/SignedInScene.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/Theme.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Companion::PlayButtonTests {

namespace {

// Searches depth first and tests a parent before its children, so of several objects with the same
// name the first one in tree order wins. It returns nullptr when the whole subtree has no exact
// match.
Platform::GameObject* FindObject(Platform::GameObject& root, const std::string& name) {
    if (root.Name() == name) {
        return &root;
    }
    for (std::size_t index = 0; index < root.ChildCount(); ++index) {
        if (Platform::GameObject* found = FindObject(root.GetChild(index), name)) {
            return found;
        }
    }
    return nullptr;
}

// Calls the handler directly, with no hit test in between, so the press reaches the button even
// while it is not interactable. Dropping such a press is then up to the code under test.
void Click(Platform::Button& button) {
    Platform::PointerEventData click;
    button.OnPointerClick(click);
}

struct LinkCase {
    const char* Name;
    // The partner's "url"; none leaves it out.
    std::optional<std::string> Url;
    // Expected both of the button, which is interactable or not, and of a press, which opens a
    // page or none.
    bool Opens;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const LinkCase& link, std::ostream* stream) {
    *stream << link.Name;
}

class PlayButton : public HomeTesting::SignedInScene, public ::testing::WithParamInterface<LinkCase> {
protected:
    // The partner must be in place before SignIn, because the address arrives with the sign-in
    // answer. Erasing the key keeps "missing" distinct from "empty", which sends a url of zero
    // length.
    PlayButton() {
        nlohmann::json partner = _home.Partner();
        if (GetParam().Url) {
            partner["url"] = *GetParam().Url;
        } else {
            partner.erase("url");
        }
        _home.SetPartner(partner);
        SignIn();
        BuildScope();
    }

    // The home tab after its greeting, and its play button.
    Platform::Button* ShowHome() {
        // The request only starts the transition; the frames run by Until carry it out. If the
        // partner never becomes enabled the result is nullptr, which the test's ASSERT_NE reports.
        _machine->RequestTransition<MainWindowState>();
        const std::shared_ptr<IMainWindow> home = _scope->Resolve<IMainWindow>();
        if (!Until([&] { return home->IsPartnerEnable().Value(); })) {
            return nullptr;
        }
        Platform::GameObject* object =
            FindObject(_sceneObjects.TopWindowRoot->GetGameObject(), "OpenPartnerButton");
        return object != nullptr ? object->GetComponent<Platform::Button>() : nullptr;
    }
    static float FillAlpha(const Platform::Button& button) {
        return button.GetGameObject().GetComponent<Platform::Graphic>()->GetColor().a;
    }
    std::size_t Pages() const { return _pages.Pages().size(); }
};

TEST_P(PlayButton, OpensOnlyAWebAddressAndOnePageAtATime) {
    const LinkCase& link = GetParam();
    Platform::Button* play = ShowHome();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->IsInteractable(), link.Opens);
    EXPECT_NEAR(FillAlpha(*play), link.Opens ? 1.0F : Platform::Theme::DisabledAlpha, 1e-3F);

    Click(*play);
    // The condition never holds, so this runs the full 0.2 * 60 = 12 frames and gives an unwanted
    // page time to appear.
    Until([] { return false; }, 0.2);
    if (!link.Opens) {
        EXPECT_EQ(Pages(), 0U);
        return;
    }
    ASSERT_EQ(Pages(), 1U);
    EXPECT_EQ(_pages.Pages()[0]->Url, *link.Url);

    // While the page is open the button rests and presses are dropped.
    EXPECT_FALSE(play->IsInteractable());
    Click(*play);
    Click(*play);
    Until([] { return false; }, 0.2);
    EXPECT_EQ(Pages(), 1U);

    // The closed page stays in the list, so the count remains 1 here and the page of the next
    // press is found at index 1.
    _pages.CloseAll();
    ASSERT_TRUE(Until([&] { return play->IsInteractable(); }));
    EXPECT_EQ(Pages(), 1U) << "no press waited for the page to close";
    Click(*play);
    ASSERT_TRUE(Until([&] { return Pages() == 2; }));
    EXPECT_EQ(_pages.Pages()[1]->Url, *link.Url);
}

INSTANTIATE_TEST_SUITE_P(PartnerAddresses, PlayButton,
                         ::testing::Values(LinkCase{"https", "https://north.example/play", true},
                                           LinkCase{"http", "http://north.example/play?from=app", true},
                                           LinkCase{"missing", std::nullopt, false},
                                           LinkCase{"empty", "", false},
                                           LinkCase{"relative", "north.example/play", false},
                                           LinkCase{"no host", "https://", false},
                                           LinkCase{"other scheme", "ftp://north.example/play", false},
                                           LinkCase{"script", "javascript:alert(1)", false},
                                           LinkCase{"file", "file:///etc/passwd", false}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "no host" becomes "no_host".
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace

} // namespace Companion::PlayButtonTests
