/*
 * Checks how pointer events and a button's interactability combine into one state, and how
 * listeners turn that state into colours, positions, rotations, scales and visibility. The fixture
 * puts a button and a tracker on one object; Send feeds the tracker pointer events directly, while
 * interactability reaches it when a frame runs. Listeners live on objects of their own, refer to
 * the tracker and pick a value from a property block, either at once or as a tween over several
 * frames. The block's fallback rules and argument errors are tested without a scene.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerEventData.h"
#include "Support/PlayerLoopFixture.h"
#include "UI/GeneralElements/GraphicColorToggleStateListener.h"
#include "UI/GeneralElements/StateTrackerListeners.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Companion {
namespace {

using State = StateTracker::State;
using ::testing::ElementsAre;

// Adds nothing to BaseToggle; it gives the toggle listener a plain on/off value to follow.
class PlainToggle : public BaseToggle {};

class StateTrackerTest : public Testing::PlayerLoopFixture {
protected:
    StateTrackerTest() {
        _button = &_object.AddComponent<Platform::Button>();
        _tracker = &_object.AddComponent<StateTracker>();
        _tracker->SetSelectable(_button);
    }

    // One pointer event by its first letter: Enter, eXit, Down, Up.
    void Send(char event) {
        Platform::PointerEventData data;
        switch (event) {
        case 'E':
            _tracker->OnPointerEnter(data);
            break;
        case 'X':
            _tracker->OnPointerExit(data);
            break;
        case 'D':
            _tracker->OnPointerDown(data);
            break;
        case 'U':
            _tracker->OnPointerUp(data);
            break;
        }
    }

    // A colour listener on `_tracker` whose block has the given values.
    GraphicColorStateListener& AddColorListener(Platform::Image*& image, bool useHover = true,
                                                bool usePressed = true) {
        Platform::GameObject& object = Platform::Instantiate(
            [&](Platform::GameObject& created) {
                image = &created.AddComponent<Platform::Image>();
                image->SetColor(Platform::Colors::Black);
                auto& listener = created.AddComponent<GraphicColorStateListener>();
                listener.SetTracker(_tracker);
                listener.SetGraphic(image);
                listener.SetEase(Platform::Ease::Linear);
                listener.SetProperties(
                    {NormalColor, useHover, HoverColor, usePressed, PressedColor, DisabledColor});
            },
            _scene);
        return *object.GetComponent<GraphicColorStateListener>();
    }

    // Hover and pressed differ only in green and blue, so a blend between them shows as one
    // channel falling by as much as the other rises.
    static constexpr Platform::Color32 NormalColor{255, 255, 255, 255};
    static constexpr Platform::Color32 HoverColor{0, 255, 0, 255};
    static constexpr Platform::Color32 PressedColor{0, 0, 255, 255};
    static constexpr Platform::Color32 DisabledColor{51, 51, 51, 255};

    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    // Built from _scenes, and used in turn to create _object, so these members have to keep their
    // order.
    Platform::Scene& _scene = _scenes.CreateScene("Test");
    Platform::GameObject& _object = _scene.CreateGameObject("Control");
    Platform::Button* _button = nullptr;
    StateTracker* _tracker = nullptr;
};

TEST_F(StateTrackerTest, DisabledWinsOverPressedAndPressedOverHover) {
    struct Case {
        const char* name;
        std::string events;
        bool interactable;
        State state;
    };
    // A press outlives the pointer's exit: after "EDX" the state is still Pressed, and the release
    // then gives Normal because the hover has ended. Released inside, it falls back to Hover. The
    // last two rows show that a control that is not interactable reports Disabled whatever the
    // pointer does.
    const Case cases[] = {
        {"at rest", "", true, State::Normal},
        {"hovered", "E", true, State::Hover},
        {"pressed while hovered", "ED", true, State::Pressed},
        {"pressed and dragged out", "EDX", true, State::Pressed},
        {"released outside", "EDXU", true, State::Normal},
        {"released inside", "EDU", true, State::Hover},
        {"pressed while not interactable", "ED", false, State::Disabled},
        {"hovered while not interactable", "E", false, State::Disabled},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Switching the object off and on clears the hover and press left by the previous case.
        // The Step after SetInteractable lets the tracker see the new value before the events
        // arrive.
        _object.SetActive(false);
        _object.SetActive(true);
        _button->SetInteractable(test.interactable);
        Step();
        for (char event : test.events) {
            Send(event);
        }
        EXPECT_EQ(_tracker->CurrentState(), test.state);
        EXPECT_EQ(_tracker->GetCurrentState(), test.state);
    }
}

TEST_F(StateTrackerTest, InteractabilityIsPolledEveryFrameAndRestoresThePress) {
    std::vector<std::pair<State, State>> changes;
    Platform::Disposable subscription = _tracker->StateChanged().Subscribe(
        [&](const State& state) { changes.emplace_back(_tracker->PreviousState(), state); });
    Send('D');
    _button->SetInteractable(false);
    // The button has changed but no frame has run, so the tracker still reports the press.
    EXPECT_EQ(_tracker->CurrentState(), State::Pressed);
    Step();
    EXPECT_EQ(_tracker->CurrentState(), State::Disabled);
    // A frame without a change must not publish anything; the list below would show an extra pair.
    Step();
    _button->SetInteractable(true);
    Step();
    // The press was kept while the control was disabled, so it returns without a new pointer
    // event.
    EXPECT_EQ(_tracker->CurrentState(), State::Pressed);
    Send('U');
    // The second release finds the state already Normal and adds no fifth pair.
    Send('U');
    EXPECT_THAT(changes, ElementsAre(std::pair{State::Normal, State::Pressed},
                                     std::pair{State::Pressed, State::Disabled},
                                     std::pair{State::Disabled, State::Pressed},
                                     std::pair{State::Pressed, State::Normal}));
}

TEST_F(StateTrackerTest, DisablingClearsHoverAndPressAndATrackerWithoutSelectableStaysInteractable) {
    Send('E');
    Send('D');
    // The object goes inactive while both hovered and pressed, and the state is Normal at once,
    // without a frame.
    _object.SetActive(false);
    EXPECT_EQ(_tracker->CurrentState(), State::Normal);

    Platform::GameObject& free = _scene.CreateGameObject("Free");
    auto& tracker = free.AddComponent<StateTracker>();
    // Runs a few frames so that any polling has happened; without a selectable it must not turn
    // the tracker Disabled.
    Step(3);
    Platform::PointerEventData data;
    tracker.OnPointerDown(data);
    EXPECT_EQ(tracker.CurrentState(), State::Pressed);
}

TEST(StatePropertyBlockTest, HoverAndPressedFallBackToCalmerStates) {
    struct Case {
        bool useHover;
        bool usePressed;
        int hover;
        int pressed;
    };
    // An unused state takes the value of the next calmer one. With hover on and pressed off,
    // Pressed gives the hover value 2; with both off it goes on down to the normal value 1.
    const Case cases[] = {{true, true, 2, 3}, {false, true, 1, 3}, {true, false, 2, 2}, {false, false, 1, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.useHover << test.usePressed);
        const StatePropertyBlock<int> block{1, test.useHover, 2, test.usePressed, 3, 4};
        using StatePropertyBlockExtensions::GetValueByState;
        EXPECT_EQ(GetValueByState(&block, State::Normal), 1);
        EXPECT_EQ(GetValueByState(&block, State::Hover), test.hover);
        EXPECT_EQ(GetValueByState(&block, State::Pressed), test.pressed);
        EXPECT_EQ(GetValueByState(&block, State::Disabled), 4);
    }
}

TEST(StatePropertyBlockTest, MissingBlocksTrackersAndUnknownStatesAreArgumentErrors) {
    const StatePropertyBlock<int> block;
    try {
        // The type argument is spelled out because it cannot be deduced from nullptr.
        StatePropertyBlockExtensions::GetValueByState<int>(nullptr, State::Normal);
        FAIL();
    } catch (const Platform::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "propertyBlock");
    }
    try {
        // 7 is cast to a state that the switch of values does not know, and the error carries the
        // number as text.
        StatePropertyBlockExtensions::GetValueByState(&block, static_cast<State>(7));
        FAIL();
    } catch (const Platform::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "state");
        EXPECT_EQ(error.ActualValue(), "7");
    }
    // Wrapping both lambdas in std::function gives them one type, which the braced list needs to
    // be looped over.
    for (const auto& call :
         {std::function<void()>([] { (void)StateTrackerExtensions::AsObservable(nullptr); }),
          std::function<void()>([] { (void)StateTrackerExtensions::AsReactiveProperty(nullptr); })}) {
        try {
            call();
            FAIL();
        } catch (const Platform::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), "tracker");
        }
    }
}

TEST_F(StateTrackerTest, AColourListenerAppliesTheCurrentStateAtOnceAndRestartsFromWhereItIs) {
    // The hover begins before the listener exists, so the listener has to read the current state
    // when it starts and not wait for a change.
    Send('E');
    Platform::Image* image = nullptr;
    AddColorListener(image);
    Step(6, 0.1 / 6);
    EXPECT_EQ(Platform::Color32::FromColor(image->GetColor()), HoverColor);

    Send('D');
    // Three frames of 0.1 / 6 s are 0.05 s, half of the tween, so green has fallen to 0.5 and blue
    // has risen to 0.5.
    Step(3, 0.1 / 6);
    const Platform::Color halfway = image->GetColor();
    EXPECT_NEAR(halfway.g, 0.5F, 1e-4F);
    EXPECT_NEAR(halfway.b, 0.5F, 1e-4F);
    // Released halfway, the colour sets out from where it is and not from full blue. Half of the
    // new tween takes green from 0.5 to 0.75 and blue from 0.5 to 0.25.
    Send('U');
    Step(3, 0.1 / 6);
    EXPECT_NEAR(image->GetColor().g, 0.75F, 1e-4F);
    EXPECT_NEAR(image->GetColor().b, 0.25F, 1e-4F);
    Step(3, 0.1 / 6);
    EXPECT_EQ(Platform::Color32::FromColor(image->GetColor()), HoverColor);
}

TEST_F(StateTrackerTest, AListenerWithoutATrackerNeverChangesItsTarget) {
    Platform::GameObject& target = _scene.CreateGameObject("Target");
    Platform::GameObject& object = Platform::Instantiate(
        [&](Platform::GameObject& created) {
            auto& listener = created.AddComponent<ActiveStateListener>();
            listener.SetTargetObject(&target);
            // All four state values are false, so applying any of them would deactivate the
            // target.
            listener.SetProperties({false, true, false, true, false, false});
        },
        _scene);
    Step();
    EXPECT_TRUE(target.ActiveSelf());
    (void)object;
}

TEST_F(StateTrackerTest, TransformAndActiveListenersApplyTheirValues) {
    Platform::GameObject& target = _scene.CreateGameObject("Target");
    Platform::Instantiate(
        [&](Platform::GameObject& created) {
            auto& active = created.AddComponent<ActiveStateListener>();
            active.SetTracker(_tracker);
            active.SetTargetObject(&target);
            // The values run normal, use hover, hover, use pressed, pressed, disabled: the target
            // is hidden on hover and shown when pressed.
            active.SetProperties({true, true, false, true, true, false});
            auto& position = created.AddComponent<LocalPositionStateListener>();
            position.SetTracker(_tracker);
            position.SetTransform(&target.GetTransform());
            position.SetProperties({{0, 0, 0}, true, {0, 10, 0}, true, {0, 20, 0}, {0, 0, 0}});
            auto& rotation = created.AddComponent<RotationStateListener>();
            rotation.SetTracker(_tracker);
            rotation.SetTransform(&target.GetTransform());
            rotation.SetProperties({{0, 0, 0}, true, {0, 0, 90}, true, {0, 0, 45}, {0, 0, 0}});
            auto& scale = created.AddComponent<ScaleStateListener>();
            scale.SetTracker(_tracker);
            scale.SetTransform(&target.GetTransform());
            scale.SetProperties({{1, 1, 1}, true, {2, 2, 2}, true, {0.5F, 0.5F, 1}, {1, 1, 1}});
        },
        _scene);
    Send('E');
    // Visibility changes with the event itself, while the transform values need frames. The
    // listeners sit on another object, so they go on moving the target while it is inactive.
    EXPECT_FALSE(target.ActiveSelf());
    Step(3, 0.05);
    EXPECT_NEAR(target.GetTransform().LocalPosition().y, 10, 1e-4F);
    EXPECT_EQ(target.GetTransform().LocalEulerAngles(), glm::vec3(0, 0, 90));
    EXPECT_NEAR(target.GetTransform().LocalScale().x, 2, 1e-4F);

    Send('D');
    EXPECT_TRUE(target.ActiveSelf());
    // The move from 10 to 20 has covered a quarter, which gives 12.5; the rotation from 90 to 45
    // has reached 78.75.
    Step(1, 0.05);
    // Half the time on the quadratic ease-in: a quarter of the way.
    EXPECT_NEAR(target.GetTransform().LocalPosition().y, 12.5F, 1e-3F);
    EXPECT_NEAR(target.GetTransform().LocalEulerAngles().z, 90 - 45 * 0.25F, 1e-2F);
    Step(2, 0.05);
    EXPECT_EQ(target.GetTransform().LocalEulerAngles(), glm::vec3(0, 0, 45));
    EXPECT_NEAR(target.GetTransform().LocalScale().x, 0.5F, 1e-4F);
}

TEST_F(StateTrackerTest, AToggleListenerTakesThePressedValueOfTheOnOrOffTable) {
    PlainToggle* toggle = nullptr;
    Platform::Image* image = nullptr;
    Platform::Instantiate(
        [&](Platform::GameObject& created) {
            toggle = &created.AddComponent<PlainToggle>();
            toggle->SetInitialIsOn(true);
            image = &created.AddComponent<Platform::Image>();
            auto& listener = created.AddComponent<GraphicColorToggleStateListener>();
            listener.SetTracker(_tracker);
            listener.SetToggle(toggle);
            listener.SetGraphic(image);
            // With no duration the colours are applied at once, so this test runs no frames.
            listener.SetDuration(0);
            // The eight entries have different numbers, so the red channel alone tells which table
            // and state a colour came from.
            listener.SetIsOnProperties(
                {{1, 1, 1, 255}, true, {2, 2, 2, 255}, true, {3, 3, 3, 255}, {4, 4, 4, 255}});
            listener.SetIsOffProperties(
                {{5, 5, 5, 255}, true, {6, 6, 6, 255}, true, {7, 7, 7, 255}, {8, 8, 8, 255}});
        },
        _scene);
    EXPECT_EQ(Platform::Color32::FromColor(image->GetColor()).R, 1);
    Send('D');
    EXPECT_EQ(Platform::Color32::FromColor(image->GetColor()).R, 3);
    // The toggle changes while the press is held, so the listener must follow it without a new
    // state: 3 from the on table becomes 7 from the off table. The release then gives the off
    // table's normal value, 5.
    toggle->SetIsOn(false);
    EXPECT_EQ(Platform::Color32::FromColor(image->GetColor()).R, 7);
    Send('U');
    EXPECT_EQ(Platform::Color32::FromColor(image->GetColor()).R, 5);
}

} // namespace
} // namespace Companion
