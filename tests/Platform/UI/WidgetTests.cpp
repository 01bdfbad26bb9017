/*
 * Drives buttons, selectables, toggles, sliders and scrollbars with simulated pointer input and
 * checks the states, values and events that result. A test places its objects under the fixture's
 * canvas around one shared centre point, adds the widget and sends pointer events or whole
 * gestures at it. Event counts and values are collected in locals through subscriptions that live
 * as long as the test or loop pass. The table tests build a new object tree per case and destroy
 * it before the next, since the cases share the same screen position.
 */
#include "EventTestSupport.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Scrollbar.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Toggle.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Platform;
using ::testing::ElementsAre;

class WidgetTest : public Testing::EventFixture {};

// Serves both as placement point and as pointer target, so the expected numbers below follow from
// offsets against 540 and 1200.
constexpr glm::vec2 Centre{540, 1200};

TEST_F(WidgetTest, ButtonClicksOnlyWhileInteractable) {
    struct Case {
        const char* name;
        std::function<void(GameObject& panel, Button& button)> setup;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"interactable", [](GameObject&, Button&) {}, 1},
        {"own flag off", [](GameObject&, Button& button) { button.SetInteractable(false); }, 0},
        {"group above not interactable",
         [](GameObject& panel, Button&) { panel.AddComponent<CanvasGroup>().SetInteractable(false); }, 0},
        {"disabled group above does not count",
         [](GameObject& panel, Button&) {
             // The flag is off as in the case above, but here the component itself is disabled, so
             // the click has to come through.
             auto& group = panel.AddComponent<CanvasGroup>();
             group.SetInteractable(false);
             group.SetEnabled(false);
         },
         1},
        {"button disabled", [](GameObject&, Button& button) { button.SetEnabled(false); }, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GameObject& panel = Place(_canvasObject, "Panel", Centre, {600, 600}, false);
        GameObject& object = Place(panel, "Button", Centre, {200, 100});
        auto& button = object.AddComponent<Button>();
        int clicks = 0;
        // Declared after the counter it captures by reference, so it is destroyed first and cannot
        // write to a dead local.
        Disposable subscription = button.OnClick().Subscribe([&](const Unit&) { ++clicks; });
        // Runs once the button already exists and has a subscriber, so a case can change either
        // the button or the panel above it.
        test.setup(panel, button);

        Gesture(Centre);

        EXPECT_EQ(clicks, test.clicks);
        // The next case puts its button on the same point, so this tree has to be gone before the
        // next gesture.
        Destroy(panel);
        Step();
    }
}

TEST_F(WidgetTest, SelectableStateFollowsThePointer) {
    class StateLog : public Selectable {
    public:
        std::vector<SelectionState> states;

    protected:
        // Records the state without calling the base class, so the list holds exactly the
        // transitions requested, in order.
        void DoStateTransition(SelectionState state) override { states.push_back(state); }
    };
    GameObject& object = Place(_canvasObject, "Control", Centre, {200, 100});
    auto& control = object.AddComponent<StateLog>();

    _events->PointerMove(Centre);
    _events->PointerDown(Centre);
    _events->PointerUp(Centre);
    // Far outside the control, which covers 200 by 100 units around the centre, so the pointer
    // leaves it.
    _events->PointerMove({10, 10});
    Step();
    control.SetInteractable(false);

    // Entering highlights, pressing presses, releasing while still over the control goes back to
    // highlighted, leaving gives normal, and switching the flag off gives disabled.
    EXPECT_THAT(control.states,
                ElementsAre(SelectionState::Highlighted, SelectionState::Pressed, SelectionState::Highlighted,
                            SelectionState::Normal, SelectionState::Disabled));
    EXPECT_EQ(control.CurrentSelectionState(), SelectionState::Disabled);
}

TEST_F(WidgetTest, SubclassCanSwallowAClickAndUseTheEvent) {
    // The shape of a button inside a scroll view that drops taps which only
    // stopped a fling.
    class GuardedButton : public Button {
    public:
        bool swallow = false;
        bool sawUsed = false;
        void OnPointerClick(PointerEventData& eventData) override {
            // Returning before the base call is what keeps OnClick silent; the base handler is the
            // one that raises it.
            if (swallow) {
                eventData.Use();
                sawUsed = eventData.Used();
                return;
            }
            Button::OnPointerClick(eventData);
        }
    };
    GameObject& object = Place(_canvasObject, "Button", Centre, {200, 100});
    auto& button = object.AddComponent<GuardedButton>();
    int clicks = 0;
    Disposable subscription = button.OnClick().Subscribe([&](const Unit&) { ++clicks; });

    Gesture(Centre);
    // The first gesture went through with the flag off, so a total of one proves that the second
    // was dropped.
    button.swallow = true;
    Gesture(Centre);

    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.sawUsed);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndEmitsOnlyRealChanges) {
    GameObject& object = Place(_canvasObject, "Toggle", Centre, {200, 100});
    auto& toggle = object.AddComponent<Toggle>();
    std::vector<bool> values;
    Disposable subscription =
        toggle.OnValueChanged().Subscribe([&](const bool& value) { values.push_back(value); });

    // The toggle starts off. The first click emits true, SetIsOn(true) changes nothing and emits
    // nothing, and the second click emits false. The silent setter then turns it on without an
    // event, and the last click is ignored because the toggle is not interactable.
    Gesture(Centre);
    toggle.SetIsOn(true);
    Gesture(Centre);
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetInteractable(false);
    Gesture(Centre);

    EXPECT_THAT(values, ElementsAre(true, false));
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(WidgetTest, SliderTakesTheValueUnderThePointer) {
    struct Case {
        const char* name;
        SliderDirection direction;
        bool wholeNumbers;
        // The first point is the press, the others are drag positions.
        std::vector<glm::vec2> path;
        // On the 400 unit track x 440 is a quarter, so 2.5 of 10, or 7.5 when reversed. x 900
        // would be 1.4 and is held at 10, and x 452 gives 2.8, which rounds to 3.
        float expected;
    };
    // The track spans x 340..740 at y 1200.
    const std::vector<Case> cases = {
        {"press at a quarter", SliderDirection::LeftToRight, false, {{440, 1200}}, 2.5f},
        {"drag to three quarters", SliderDirection::LeftToRight, false, {{440, 1200}, {640, 1200}}, 7.5f},
        {"past the end clamps", SliderDirection::LeftToRight, false, {{440, 1200}, {900, 1200}}, 10},
        {"reversed", SliderDirection::RightToLeft, false, {{440, 1200}}, 7.5f},
        {"whole numbers", SliderDirection::LeftToRight, true, {{452, 1200}}, 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GameObject& object = Place(_canvasObject, "Slider", Centre, {400, 40});
        GameObject& area = Place(object, "HandleArea", Centre, {400, 40}, false);
        GameObject& handle = Place(area, "Handle", Centre, {20, 40});
        auto& slider = object.AddComponent<Slider>();
        slider.SetHandleRect(&RectOf(handle));
        slider.SetDirection(test.direction);
        slider.SetRange(0, 10);
        slider.SetWholeNumbers(test.wholeNumbers);
        std::vector<float> values;
        Disposable subscription =
            slider.OnValueChanged().Subscribe([&](const float& value) { values.push_back(value); });

        // A path with one point leaves an empty range here, which makes the gesture a press
        // without a drag.
        Gesture(test.path.front(), {test.path.begin() + 1, test.path.end()});

        EXPECT_FLOAT_EQ(slider.Value(), test.expected);
        // Must be an assertion that stops the test, as back() on an empty vector is undefined.
        ASSERT_FALSE(values.empty());
        EXPECT_FLOAT_EQ(values.back(), test.expected);
        // The anchor is measured from the left in both directions. Reversed, the value 7.5 is
        // normalised to 0.75 and the handle sits at 0.25, under the pointer.
        const float anchor = test.direction == SliderDirection::RightToLeft ? 1 - slider.NormalizedValue()
                                                                            : slider.NormalizedValue();
        EXPECT_FLOAT_EQ(RectOf(handle).AnchorMin().x, anchor);
        Destroy(object);
        Step();
    }
}

TEST_F(WidgetTest, ScrollbarHandleCoversSizeAndFollowsTheDrag) {
    GameObject& object = Place(_canvasObject, "Scrollbar", Centre, {40, 1000});
    GameObject& area = Place(object, "SlidingArea", Centre, {40, 1000}, false);
    GameObject& handle = Place(area, "Handle", Centre, {0, 0});
    // With no size of its own, the handle gets its extent from its anchors alone, which the
    // scrollbar moves.
    RectOf(handle).SetSizeDelta({0, 0});
    RectOf(handle).SetAnchorMin({0, 0});
    RectOf(handle).SetAnchorMax({1, 1});
    auto& scrollbar = object.AddComponent<Scrollbar>();
    scrollbar.SetDirection(ScrollbarDirection::BottomToTop);
    scrollbar.SetHandleRect(&RectOf(handle));
    scrollbar.SetSize(0.2f);
    scrollbar.SetValue(0.5f);
    // A size of 0.2 leaves 0.8 to travel; half of that puts the lower edge at 0.4 and the upper
    // edge at 0.6.
    EXPECT_FLOAT_EQ(RectOf(handle).AnchorMin().y, 0.4f);
    EXPECT_FLOAT_EQ(RectOf(handle).AnchorMax().y, 0.6f);

    // Grab the handle 50 units above its centre and move up by 200: the
    // handle travels 200 of the 800 units it can move.
    std::vector<float> values;
    Disposable subscription =
        scrollbar.OnValueChanged().Subscribe([&](const float& value) { values.push_back(value); });
    // The value goes from 0.5 to 0.5 + 200 / 800 = 0.75. Centring the handle under the pointer
    // instead would count 250 units and end at 0.8125, so the result also proves that the grab
    // offset is kept.
    Gesture(Centre + glm::vec2(0, 50), {Centre + glm::vec2(0, 70), Centre + glm::vec2(0, 250)});

    EXPECT_NEAR(scrollbar.Value(), 0.75f, 1e-4f);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back(), 0.75f, 1e-4f);
}

} // namespace
