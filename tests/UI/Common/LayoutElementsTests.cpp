/*
 * Builds small object trees under a canvas and checks what the layout helpers, the input sizing
 * controller and the password button make of them. Some results are read straight after a setter,
 * others only after Step(), which runs the player loop so that layout can take effect. The lookup
 * by priority is tested on its own first, then come components that report sizes of their own.
 * InputSizingTest extends the shared fixture with a fully wired input field, while the password
 * tests attach their button through Instantiate and a setup callback.
 */
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "Support/PlayerLoopFixture.h"
#include "UI/Common/CloneRectTransformAsLayout.h"
#include "UI/Common/InputFieldSizeController.h"
#include "UI/Common/LayoutElementExtensions.h"
#include "UI/Common/MaxPreferredLayout.h"
#include "UI/Common/PasswordShowButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Companion {
namespace {

// gtest constructs a new fixture for each test, so scene, canvas and objects start afresh and a
// test may leave its objects behind without cleaning up.
class LayoutElementsTest : public Testing::PlayerLoopFixture {
protected:
    // The members below are already initialised when this body runs, so the canvas object exists
    // and only needs its components.
    LayoutElementsTest() {
        _canvasObject.AddComponent<Platform::RectTransform>().SetSizeDelta({1080, 2400});
        _canvasObject.AddComponent<Platform::Canvas>();
    }

    // Without a parent the object goes directly under the canvas. The RectTransform is added here
    // because RectOf relies on it being there.
    Platform::GameObject& AddRect(const std::string& name, glm::vec2 size,
                                  Platform::GameObject* parent = nullptr) {
        Platform::GameObject& object = (parent != nullptr ? *parent : _canvasObject).CreateChild(name);
        object.AddComponent<Platform::RectTransform>().SetSizeDelta(size);
        return object;
    }
    // The cast is unchecked: pass only objects that have been given a RectTransform, as AddRect
    // does.
    static Platform::RectTransform& RectOf(Platform::GameObject& object) {
        return static_cast<Platform::RectTransform&>(object.GetTransform());
    }
    // Each call adds a further LayoutElement, so calling it repeatedly on one object creates the
    // competing elements that the priority tests need. A preferred width of -1 stands for no
    // opinion.
    static Platform::LayoutElement& Element(Platform::GameObject& object, int priority,
                                            float preferredWidth) {
        auto& element = object.AddComponent<Platform::LayoutElement>();
        element.SetLayoutPriority(priority);
        element.SetPreferredWidth(preferredWidth);
        return element;
    }

    // Declaration order matters here: the scene is created by the manager and the canvas by the
    // scene, and C++ initialises members from top to bottom.
    Platform::SceneManager _scenes{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Test");
    Platform::GameObject& _canvasObject = _scene.CreateGameObject("Canvas");
};

TEST_F(LayoutElementsTest, TheHighestPriorityWinsAndTheLargestValueAmongEquals) {
    const LayoutElementExtensions::Property preferred = [](const Platform::ILayoutElement& element) {
        return element.PreferredWidth();
    };
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> elements;
        float expected;
        // Index into `elements` of the component that should be reported as the source, or -1 when
        // the default is expected and the source is null.
        int winner;
    };
    // In the fourth row priority 3 wins with 40 although 120 is larger, because size is compared
    // only within one priority. In the fifth, the -1 at priority 5 drops out before priorities
    // count, leaving 120.
    const Case cases[] = {
        {"equal priorities", {{1, 120}, {1, 80}}, 120, 0},
        {"equal priorities, larger later", {{1, 80}, {1, 120}}, 120, 1},
        {"a tie keeps the first", {{1, 80}, {1, 80}}, 80, 0},
        {"a higher priority with less", {{1, 120}, {1, 80}, {3, 40}}, 40, 2},
        {"no opinion is ignored", {{1, 120}, {5, -1}}, 120, 0},
        {"nobody", {{5, -1}}, 7, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Platform::GameObject& object = AddRect(test.name, {10, 10});
        std::vector<Platform::ILayoutElement*> elements;
        for (const auto& [priority, width] : test.elements) {
            elements.push_back(&Element(object, priority, width));
        }
        // The default 7 matches no width in the table, so a result of 7 can only mean that no
        // element supplied a value.
        const Platform::LayoutProperty result =
            LayoutElementExtensions::GetLayoutProperty(&RectOf(object), preferred, 7);
        EXPECT_EQ(result.Value, test.expected);
        // Comparing the source as well as the value is what tells the tie apart: both elements say
        // 80, and only the pointer shows that the first was kept.
        EXPECT_EQ(result.Source, test.winner < 0 ? nullptr : elements[static_cast<std::size_t>(test.winner)]);
    }
}

TEST_F(LayoutElementsTest, DisabledAndFilteredElementsTakeNoPartAndNoRectGivesZero) {
    Platform::GameObject& object = AddRect("Object", {10, 10});
    Element(object, 1, 120);
    // Were the disabled element counted, its 300 would beat the 200 that shares priority 2.
    Element(object, 2, 300).SetEnabled(false);
    auto& filtered = Element(object, 2, 200);
    const LayoutElementExtensions::Property preferred = [](const Platform::ILayoutElement& element) {
        return element.PreferredWidth();
    };
    EXPECT_EQ(LayoutElementExtensions::GetLayoutProperty(&RectOf(object), preferred, 0).Value, 200);
    const int limit = 150;
    // The filter receives the limit as its extra argument and rejects 200, since 200 < 150 is
    // false. The search then falls back to priority 1 and its 120 instead of giving the default.
    EXPECT_EQ(
        LayoutElementExtensions::GetLayoutProperty<int>(
            &RectOf(object), limit,
            [](const Platform::ILayoutElement& element, const int& most) {
                return element.PreferredWidth() < most;
            },
            [](const Platform::ILayoutElement& element, const int&) { return element.PreferredWidth(); }, 0)
            .Value,
        120);
    // A null rect is a different case from an object without opinions: it yields 0 and ignores the
    // default of 7.
    const Platform::LayoutProperty none = LayoutElementExtensions::GetLayoutProperty(nullptr, preferred, 7);
    EXPECT_EQ(none.Value, 0);
    EXPECT_EQ(none.Source, nullptr);
    (void)filtered;
}

TEST_F(LayoutElementsTest, MaxPreferredLayoutCapsThePreferredSizesOfTheOthers) {
    struct Case {
        const char* name;
        bool useMax;
        float otherWidth;
        float expected;
    };
    // The cap acts as a minimum of both values: 450 against 300 gives 300, while 250 stays 250.
    // With no opinion from the other element the result is 0, not -1 and not the cap.
    const Case cases[] = {{"capped", true, 450, 300},
                          {"under the cap", true, 250, 250},
                          {"not capped", false, 450, 450},
                          {"no opinion", true, -1, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Platform::GameObject& object = AddRect(test.name, {10, 10});
        auto& other = Element(object, 1, test.otherWidth);
        other.SetMinWidth(test.otherWidth > 0 ? 400 : -1);
        other.SetPreferredHeight(500);
        auto& max = object.AddComponent<MaxPreferredLayout>();
        max.SetMaxWidth(test.useMax, 300);
        max.SetMaxHeight(true, 200);
        EXPECT_EQ(max.PreferredWidth(), test.expected);
        EXPECT_EQ(max.PreferredHeight(), 200);
        // The minimum width is passed on uncapped, so 400 survives a maximum of 300. A missing
        // minimum is reported as 0 here.
        EXPECT_EQ(max.MinWidth(), test.otherWidth > 0 ? 400 : 0);
        // The other element has priority 1, so under the highest-priority rule a priority of 2
        // lets the capped values replace the originals.
        EXPECT_EQ(max.LayoutPriority(), 2);
    }
}

TEST_F(LayoutElementsTest, CloneFollowsTheSourceSizeAndRelaysOutWhenItChanges) {
    Platform::GameObject& source = AddRect("Source", {200, 80});
    Platform::GameObject& column = AddRect("Column", {600, 1000});
    auto& group = column.AddComponent<Platform::VerticalLayoutGroup>();
    group.SetChildControlHeight(true);
    group.SetChildControlWidth(true);
    // With forced expansion off, the follower's height comes from the preferred height it reports,
    // 80 in a column 1000 high.
    group.SetChildForceExpandHeight(false);
    Platform::GameObject& follower = AddRect("Follower", {0, 0}, &column);
    auto& clone = follower.AddComponent<CloneRectTransformAsLayout>();

    // Before a source is set, the clone reports -1 and so takes no part in the layout.
    EXPECT_EQ(clone.MinWidth(), -1);
    EXPECT_EQ(clone.PreferredHeight(), -1);
    clone.SetRectTransform(&RectOf(source));
    EXPECT_EQ(clone.MinWidth(), 200);
    EXPECT_EQ(clone.PreferredHeight(), 80);
    EXPECT_EQ(clone.FlexibleWidth(), -1);
    // Turning off the minimum affects that one value: it returns to -1 while the preferred width
    // still follows the source at 200.
    clone.SetCloneAsMinWidth(false);
    EXPECT_EQ(clone.MinWidth(), -1);
    EXPECT_EQ(clone.PreferredWidth(), 200);
    Step();
    EXPECT_EQ(RectOf(follower).GetRect().Height, 80);

    // Only the source is touched and no rebuild is requested by the test, so the clone itself has
    // to notice the new height and have its parent laid out again.
    RectOf(source).SetSizeDelta({200, 140});
    Step();
    EXPECT_EQ(RectOf(follower).GetRect().Height, 140);
}

// A text input whose content reports a chosen preferred height.
class InputSizingTest : public LayoutElementsTest {
protected:
    // The tree is Input, Viewport, Content. Content carries the label and also a LayoutElement,
    // through which a test dictates the preferred height without depending on font metrics.
    InputSizingTest() {
        Platform::GameObject& inputObject = AddRect("Input", {600, 100});
        _viewport = &RectOf(AddRect("Viewport", {600, 100}, &inputObject));
        Platform::GameObject& content = AddRect("Content", {600, 0}, &_viewport->GetGameObject());
        _contentHeight = &content.AddComponent<Platform::LayoutElement>();
        auto& label = content.AddComponent<Platform::Text>();
        _input = &inputObject.AddComponent<Platform::InputField>();
        _input->SetTextComponent(&label);
        _controller = &inputObject.AddComponent<InputFieldSizeController>();
        _controller->SetViewport(_viewport);
        _controller->SetContent(&RectOf(content));
        _controller->SetInputField(_input);
    }

    float ViewportHeight() const { return _viewport->GetRect().Height; }

    // These pointers do not own their components, which belong to the scene objects. Once a test
    // destroys the controller, it must not use `_controller` again.
    Platform::RectTransform* _viewport = nullptr;
    Platform::LayoutElement* _contentHeight = nullptr;
    Platform::InputField* _input = nullptr;
    InputFieldSizeController* _controller = nullptr;
};

TEST_F(InputSizingTest, TheViewportGrowsWithTheContentUpToItsMaximum) {
    struct Case {
        float content;
        float viewport;
    };
    // The expected height is the content plus 10, limited to 300: 40 gives 50, and 295 gives 300
    // instead of 305. Neighbouring rows need different viewport heights, or the check before
    // Step() would fail.
    const Case cases[] = {{40, 50}, {290, 300}, {0, 10}, {295, 300}, {60, 70}, {400, 300}};
    Step();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.content);
        _contentHeight->SetPreferredHeight(test.content);
        _input->SetText(std::to_string(test.content));
        // The text change alone does not resize the viewport; the new height appears with the next
        // step of the loop.
        EXPECT_NE(ViewportHeight(), test.viewport);
        Step();
        EXPECT_EQ(ViewportHeight(), test.viewport);
        EXPECT_EQ(_viewport->GetRect().Width, 600);
        // The recorded size is taken before the limit: content of 400 is stored as 410 while the
        // viewport stops at 300.
        EXPECT_EQ(_controller->LastContentSize().y, test.content + 10);
    }
    // The second margin counts twice in the height, 40 + 2 × 8 = 56, and the 30 adds nothing to
    // it.
    _controller->SetMargins(30, 8);
    _contentHeight->SetPreferredHeight(40);
    Step();
    EXPECT_EQ(ViewportHeight(), 56);
}

// The controller goes first; the input's later text changes must not
// reach it.
TEST_F(InputSizingTest, ADestroyedControllerHearsNoMoreTextChanges) {
    // This step lets the controller size the viewport to 10 for empty content. If it still reacted
    // after its destruction, the content of 200 would raise that to 210.
    Step();
    Platform::Destroy(*_controller);
    Step();
    _contentHeight->SetPreferredHeight(200);
    _input->SetText("after");
    Step();
    EXPECT_EQ(ViewportHeight(), 10);
}

TEST_F(LayoutElementsTest, PasswordButtonMasksWhileItsToggleIsOff) {
    Platform::GameObject& inputObject = AddRect("Input", {600, 100});
    Platform::GameObject& labelObject = AddRect("Label", {600, 100}, &inputObject);
    auto& label = labelObject.AddComponent<Platform::Text>();
    auto& input = inputObject.AddComponent<Platform::InputField>();
    input.SetTextComponent(&label);
    input.SetText("secret");
    ToggleButton* toggle = nullptr;
    // The callback captures locals by reference and fills in `toggle`, so it has to run before
    // Instantiate returns. The mask is then expected without a Step() in between.
    Platform::Instantiate(
        [&](Platform::GameObject& object) {
            object.AddComponent<Platform::RectTransform>();
            toggle = &object.AddComponent<ToggleButton>();
            auto& button = object.AddComponent<PasswordShowButton>();
            button.SetToggleButton(toggle);
            button.SetInputField(&input);
        },
        _canvasObject);

    EXPECT_EQ(input.ContentType(), Platform::InputContentType::Password);
    EXPECT_EQ(label.GetText(), "******");
    // The text is never set again, so "secret" reappearing shows that masking changes what the
    // label displays and not what the field holds.
    toggle->SetIsOn(true);
    EXPECT_EQ(input.ContentType(), Platform::InputContentType::Standard);
    EXPECT_EQ(label.GetText(), "secret");
    toggle->SetIsOn(false);
    EXPECT_EQ(label.GetText(), "******");
}

TEST_F(LayoutElementsTest, PasswordButtonWithoutToggleOrInputDoesNothing) {
    Platform::GameObject& inputObject = AddRect("Input", {600, 100});
    auto& input = inputObject.AddComponent<Platform::InputField>();
    // Each pass leaves out one half of the pair: first the toggle is missing, then the input
    // field.
    for (const bool withToggle : {false, true}) {
        SCOPED_TRACE(withToggle);
        EXPECT_NO_THROW(Platform::Instantiate(
            [&](Platform::GameObject& object) {
                auto& button = object.AddComponent<PasswordShowButton>();
                if (withToggle) {
                    button.SetToggleButton(&object.AddComponent<ToggleButton>());
                } else {
                    button.SetInputField(&input);
                }
            },
            _canvasObject));
        Step();
        EXPECT_EQ(input.ContentType(), Platform::InputContentType::Standard);
    }
}

} // namespace
} // namespace Companion
