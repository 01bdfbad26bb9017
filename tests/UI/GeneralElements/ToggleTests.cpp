/*
 * Checks toggles that share a group, and the button, colour and sprite parts that react to them,
 * on a player loop the tests step by hand. Toggles are set up on an inactive object and then
 * activated, because activation is what lists them in their group. From there a change of value
 * goes through the group, which may switch another toggle off or refuse the change, and then shows
 * in the toggle's value and the group's index. The fixture records these changes in a journal
 * through subscriptions it holds itself.
 */
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerEventData.h"
#include "Support/PlayerLoopFixture.h"
#include "UI/GeneralElements/SingleToggleGroup.h"
#include "UI/GeneralElements/ToggleButton.h"
#include "UI/GeneralElements/ToggleColor.h"
#include "UI/GeneralElements/ToggleSprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Companion {
namespace {

using ::testing::ElementsAre;

class PlainToggle : public BaseToggle {};

class ToggleTest : public Testing::PlayerLoopFixture {
protected:
    ToggleTest() { _group = &_scene.CreateGameObject("Group").AddComponent<SingleToggleGroup>(); }

    // A toggle of `_group` with an initial value, listed at once.
    PlainToggle& Add(const std::string& name, bool isOn = false) {
        Platform::GameObject& object = _scene.CreateGameObject(name);
        // Group and initial value must be in place before activation, since the toggle joins the
        // group at that moment and an on value then sets the group's index.
        object.SetActive(false);
        auto& toggle = object.AddComponent<PlainToggle>();
        toggle.SetGroup(_group);
        toggle.SetInitialIsOn(isOn);
        object.SetActive(true);
        return toggle;
    }

    // Writes "<name>=<value>" for each change after the current value.
    void Journal(PlainToggle& toggle, const std::string& name) {
        // Subscribing delivers the current value at once, so Skip(1) leaves only later changes.
        // The stored subscription keeps the handler connected after this method returns.
        _subscriptions.push_back(toggle.IsOn().Skip(1).Subscribe(
            [this, name](const bool& isOn) { _journal.push_back(name + (isOn ? "=on" : "=off")); }));
    }

    static std::vector<bool> Values(const std::vector<PlainToggle*>& toggles) {
        std::vector<bool> values;
        for (const PlainToggle* toggle : toggles) {
            values.push_back(toggle->IsOn().Value());
        }
        return values;
    }

    // Order matters here: `_scene` is created from `_scenes`, and members are destroyed in
    // reverse, so the subscriptions end before the journal they write to and before the scenes.
    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Test");
    SingleToggleGroup* _group = nullptr;
    std::vector<std::string> _journal;
    std::vector<Platform::Disposable> _subscriptions;
};

TEST_F(ToggleTest, SwitchingOneOnTurnsTheOtherOffFirstWhateverAllowSwitchOffSays) {
    for (const bool allowSwitchOff : {true, false}) {
        SCOPED_TRACE(allowSwitchOff);
        _group->SetAllowSwitchOff(allowSwitchOff);
        PlainToggle& a = Add("A", true);
        PlainToggle& b = Add("B");
        EXPECT_EQ(_group->IsOnIndex().Value(), 0);
        Journal(a, "A");
        Journal(b, "B");

        b.SetIsOn(true);

        // The off change has to come before the on change, so a subscriber to these two never sees
        // both on at once.
        EXPECT_THAT(_journal, ElementsAre("A=off", "B=on"));
        EXPECT_EQ(_group->IsOnIndex().Value(), 1);
        // Both toggles leave the shared group, so the second pass starts with an empty list and
        // its A gets index 0 again.
        a.GetGameObject().SetActive(false);
        b.GetGameObject().SetActive(false);
        _journal.clear();
        _subscriptions.clear();
    }
}

TEST_F(ToggleTest, SwitchingTheOnToggleOffNeedsAllowSwitchOff) {
    struct Case {
        bool allowSwitchOff;
        bool staysOn;
        int index;
    };
    // Forbidden: A stays on at index 0. Allowed: A goes off and the index becomes -1, which stands
    // for no toggle on.
    for (const Case test : {Case{false, true, 0}, Case{true, false, -1}}) {
        SCOPED_TRACE(test.allowSwitchOff);
        _group->SetAllowSwitchOff(test.allowSwitchOff);
        PlainToggle& a = Add("A", true);
        PlainToggle& b = Add("B");
        // Moving the on state to B and back makes A on through the group, not just through its
        // initial value.
        b.SetIsOn(true);
        a.SetIsOn(true);

        a.SetIsOn(false);
        EXPECT_EQ(a.IsOn().Value(), test.staysOn);
        EXPECT_EQ(_group->IsOnIndex().Value(), test.index);

        // Needed for the allowed case, where A is off by now; in the other case A is still on and
        // this changes nothing. DeselectAll has to obey the same setting as a direct switch-off.
        a.SetIsOn(true);
        _group->DeselectAll();
        EXPECT_EQ(a.IsOn().Value(), test.staysOn);
        EXPECT_FALSE(b.IsOn().Value());
        EXPECT_EQ(_group->IsOnIndex().Value(), test.index);
        a.GetGameObject().SetActive(false);
        b.GetGameObject().SetActive(false);
    }
}

TEST_F(ToggleTest, SettingTheCurrentValueChangesNothing) {
    PlainToggle& a = Add("A");
    PlainToggle& b = Add("B", true);
    Journal(a, "A");
    Journal(b, "B");
    std::vector<int> indexes;
    _subscriptions.push_back(
        _group->IsOnIndex().Subscribe([&](const int& index) { indexes.push_back(index); }));

    b.SetIsOn(true);
    a.SetIsOn(false);

    EXPECT_TRUE(_journal.empty());
    // The single 1 is B's index, delivered on subscribing. Neither repeated value may add a second
    // entry.
    EXPECT_THAT(indexes, ElementsAre(1));
}

TEST_F(ToggleTest, ADisabledToggleKeepsItsValue) {
    PlainToggle& a = Add("A", true);
    PlainToggle& b = Add("B");
    PlainToggle& c = Add("C");
    a.GetGameObject().SetActive(false);
    c.GetGameObject().SetActive(false);

    // C is disabled, so this request is dropped. B is the only toggle left in the list, so its
    // index is 0, and switching it on no longer reaches A, which stays on.
    c.SetIsOn(true);
    b.SetIsOn(true);

    EXPECT_TRUE(a.IsOn().Value());
    EXPECT_FALSE(c.IsOn().Value());
    EXPECT_EQ(_group->IsOnIndex().Value(), 0);
    EXPECT_EQ(_group->Toggles(), (std::vector<IToggle*>{&b}));
}

TEST_F(ToggleTest, AToggleWithoutAGroupTakesEachValueAndEmitsOnlyChanges) {
    Platform::GameObject& object = _scene.CreateGameObject("Free");
    auto& toggle = object.AddComponent<PlainToggle>();
    Journal(toggle, "T");

    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);

    // The second SetIsOn(true) repeats the value and leaves no entry.
    EXPECT_THAT(_journal, ElementsAre("T=on", "T=off"));
}

// A toggle that leaves on disable and comes back at the end of the list
// must not leave the index pointing at another toggle.
TEST_F(ToggleTest, IsOnIndexFollowsTogglesThatLeaveAndComeBack) {
    PlainToggle& a = Add("A");
    PlainToggle& b = Add("B", true);
    PlainToggle& c = Add("C");
    struct Step {
        const char* name;
        Platform::GameObject* object;
        bool active;
        int index;
    };
    // The list starts as A, B, C with B on at 1. It becomes B, C (0), then B, C, A (0), then C, A
    // (-1, as the on toggle is gone), then C, A, B (2, as B kept its value), then A, B (1).
    const Step steps[] = {
        {"A leaves", &a.GetGameObject(), false, 0},  {"A comes back", &a.GetGameObject(), true, 0},
        {"B leaves", &b.GetGameObject(), false, -1}, {"B comes back", &b.GetGameObject(), true, 2},
        {"C leaves", &c.GetGameObject(), false, 1},
    };
    EXPECT_EQ(_group->IsOnIndex().Value(), 1);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.object->SetActive(step.active);
        EXPECT_EQ(_group->IsOnIndex().Value(), step.index);
    }
    a.SetIsOn(true);
    EXPECT_EQ(_group->IsOnIndex().Value(), 0);
    EXPECT_FALSE(b.IsOn().Value());
}

TEST_F(ToggleTest, ConnectingToAnotherGroupLeavesTheOldOne) {
    PlainToggle& a = Add("A", true);
    PlainToggle& moved = Add("Moved");
    auto& other = _scene.CreateGameObject("Other").AddComponent<SingleToggleGroup>();

    // The toggle is active here, so it changes lists at once, without being disabled first.
    moved.ConnectToGroup(&other);
    moved.SetIsOn(true);

    EXPECT_EQ(_group->Toggles(), (std::vector<IToggle*>{&a}));
    EXPECT_EQ(other.Toggles(), (std::vector<IToggle*>{&moved}));
    EXPECT_TRUE(a.IsOn().Value());
    EXPECT_EQ(other.IsOnIndex().Value(), 0);
    // A new toggle in the old group switches A off but must not touch the moved one, which now
    // belongs to the other group.
    Add("B").SetIsOn(true);
    EXPECT_FALSE(a.IsOn().Value());
    EXPECT_TRUE(moved.IsOn().Value());
}

// Handlers of a switch-off may disable and enable toggles of the same group
// while the group walks its list.
TEST_F(ToggleTest, HandlersMayChangeTheListWhileTheGroupSwitches) {
    PlainToggle& a = Add("A", true);
    PlainToggle& b = Add("B");
    PlainToggle& c = Add("C");
    PlainToggle& d = Add("D");
    d.GetGameObject().SetActive(false);
    // Runs in the middle of the switch, when A goes off: C leaves the list being walked and D
    // joins its end, turning A, B, C into A, B, D. B must still end up on at index 1.
    _subscriptions.push_back(a.IsOn().Skip(1).Subscribe([&](const bool& isOn) {
        if (!isOn) {
            c.GetGameObject().SetActive(false);
            d.GetGameObject().SetActive(true);
        }
    }));

    b.SetIsOn(true);

    EXPECT_EQ(Values({&a, &b, &c, &d}), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(_group->Toggles(), (std::vector<IToggle*>{&a, &b, &d}));
    EXPECT_EQ(_group->IsOnIndex().Value(), 1);
}

TEST_F(ToggleTest, ToggleButtonClicksFlipTheValueUnlessTheGroupForbidsSwitchingOff) {
    struct Case {
        const char* name;
        bool grouped;
        std::vector<bool> afterClicks;
    };
    // Without a group the two clicks give on, then off. In the group the second click is refused,
    // so the value stays on.
    const Case cases[] = {
        {"without a group", false, {true, false}},
        {"in a group that forbids switching off", true, {true, true}},
    };
    _group->SetAllowSwitchOff(false);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Platform::GameObject& object = _scene.CreateGameObject(test.name);
        object.SetActive(false);
        auto& button = object.AddComponent<Platform::Button>();
        auto& toggle = object.AddComponent<ToggleButton>();
        toggle.SetButton(&button);
        if (test.grouped) {
            toggle.SetGroup(_group);
        }
        object.SetActive(true);

        std::vector<bool> values;
        Platform::PointerEventData click;
        for (int clicks = 0; clicks < 2; ++clicks) {
            // The click goes straight to the button's handler, so no event system or canvas is
            // needed.
            button.OnPointerClick(click);
            values.push_back(toggle.IsOn().Value());
        }
        EXPECT_EQ(values, test.afterClicks);
    }
}

TEST_F(ToggleTest, ToggleColorTweensFromWhereItIsToTheColourOfTheValue) {
    // These are expected values only: they are not passed to ToggleColor, so the checks rest on
    // the colours it has by default.
    const Platform::Color on{1, 1, 1, 1};
    const Platform::Color off{0.5F, 0.5F, 0.5F, 1};
    Platform::GameObject& object = _scene.CreateGameObject("Chip");
    object.SetActive(false);
    auto& image = object.AddComponent<Platform::Image>();
    // Black differs from both expected colours, so the first tween has a visible distance to
    // cover.
    image.SetColor(Platform::Colors::Black);
    auto& toggle = object.AddComponent<PlainToggle>();
    auto& color = object.AddComponent<ToggleColor>();
    color.SetGraphic(&image);
    // Linear easing makes the colour after a given number of steps easy to work out.
    color.SetAnimationEase(Platform::Ease::Linear);
    object.SetActive(true);

    // Start delivers the current value (off) on the first frame.
    Step(1, 0.0);
    // Twenty steps add up to 0.33 s, the whole tween, taking red from 0 to 0.5.
    Step(20, 0.33 / 20);
    EXPECT_NEAR(image.GetColor().r, off.r, 1e-5F);

    toggle.SetIsOn(true);
    Step(10, 0.33 / 20);
    const Platform::Color halfway = image.GetColor();
    // Ten of twenty steps from 0.5 towards 1 give 0.75.
    EXPECT_NEAR(halfway.r, 0.75F, 1e-4F);
    // Reversing halfway starts a new tween of full length from the current colour. One step later
    // red is 0.75 - 0.25 / 20 = 0.7375; a restart from the on colour would give 0.975.
    toggle.SetIsOn(false);
    Step(1, 0.33 / 20);
    EXPECT_NEAR(image.GetColor().r, halfway.r + (off.r - halfway.r) / 20, 1e-4F);
    Step(19, 0.33 / 20);
    EXPECT_NEAR(image.GetColor().r, off.r, 1e-5F);
    EXPECT_EQ(on.a, image.GetColor().a);
}

TEST_F(ToggleTest, ToggleSpriteShowsTheSpriteOfTheValueAtOnce) {
    auto texture = Platform::Texture2D::Create(2, 2);
    auto on = Platform::Sprite::Create(texture, Platform::Rect{0, 0, 1, 1});
    auto off = Platform::Sprite::Create(texture, Platform::Rect{1, 1, 1, 1});
    Platform::GameObject& object = _scene.CreateGameObject("Icon");
    object.SetActive(false);
    auto& image = object.AddComponent<Platform::Image>();
    auto& toggle = object.AddComponent<PlainToggle>();
    auto& sprite = object.AddComponent<ToggleSprite>();
    sprite.SetGraphic(&image);
    sprite.SetIsOnSprite(on);
    sprite.SetIsOffSprite(off);
    object.SetActive(true);

    // The first frame delivers the initial off value to the sprite part.
    Step();
    EXPECT_EQ(image.GetSprite(), off);
    toggle.SetIsOn(true);
    // No step in between: unlike the colour, the sprite has to change within the SetIsOn call.
    EXPECT_EQ(image.GetSprite(), on);
}

} // namespace
} // namespace Companion
