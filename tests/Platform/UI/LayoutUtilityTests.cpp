/*
 * Checks how a single layout value is chosen when several components on one object each offer one.
 * Fake elements with a fixed preferred width and priority are added in table order, and the
 * utility must return both the winning value and the element it came from. The remaining tests
 * cover a filter that leaves elements out and the defaults used when no element has an opinion.
 */
#include "Platform/Scene/Component.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/LayoutUtility.h"
#include "UiFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace Testing {
namespace {

// Only the preferred width and the priority vary; the other sizes are -1, which counts as no
// opinion. The values are fixed at construction, so the two calculation steps have nothing to do.
class FakeElement : public Platform::Component, public Platform::ILayoutElement {
public:
    FakeElement(float preferredWidth, int priority) : _preferredWidth(preferredWidth), _priority(priority) {}

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return -1; }
    float PreferredWidth() const override { return _preferredWidth; }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return -1; }
    float PreferredHeight() const override { return -1; }
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return _priority; }

private:
    float _preferredWidth;
    int _priority;
};

using LayoutUtilityTest = UiFixture;

TEST_F(LayoutUtilityTest, GetLayoutPropertyFollowsPriorityRules) {
    struct Element {
        float preferredWidth;
        int priority;
        bool enabled = true;
    };
    struct Case {
        const char* name;
        std::vector<Element> elements;
        float expected;
        int expectedSource; // index into elements, -1 for none
    };
    // The highest priority that has an opinion decides, and among equals the largest value wins:
    // 40 at priority 2 beats 120 at priority 1, while -1 at priority 5 gives way to 80. The
    // default passed below is 7 and is not a lower bound, as an offered 3 replaces it.
    const std::vector<Case> cases = {
        {"largest wins among equal priorities", {{120, 1}, {80, 1}}, 120, 0},
        {"later larger value wins at equal priority", {{80, 1}, {120, 1}}, 120, 1},
        {"higher priority wins even when smaller", {{120, 1}, {80, 1}, {40, 2}}, 40, 2},
        {"negative means no opinion at any priority", {{-1, 5}, {80, 1}}, 80, 1},
        {"earlier element wins a tie", {{80, 1}, {80, 1}}, 80, 0},
        {"disabled element takes no part", {{200, 3, false}, {80, 1}}, 80, 1},
        {"a smaller first value replaces the default", {{3, 0}}, 3, 0},
        {"default stands without opinions", {{-1, 1}}, 7, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Platform::GameObject& object = AddRect(_canvasObject, test.name, {10, 10});
        std::vector<FakeElement*> added;
        for (const Element& element : test.elements) {
            // Added in table order, which the tie case relies on: of two equal elements the first
            // is the source.
            auto& component = object.AddComponent<FakeElement>(element.preferredWidth, element.priority);
            component.SetEnabled(element.enabled);
            added.push_back(&component);
        }
        const auto result = Platform::LayoutUtility::GetLayoutProperty(
            RectOf(object), [](const Platform::ILayoutElement& element) { return element.PreferredWidth(); },
            7);
        EXPECT_EQ(result.Value, test.expected);
        // A null source tells the caller that the default was used and no element supplied the
        // value.
        EXPECT_EQ(result.Source, test.expectedSource < 0 ? nullptr : added[test.expectedSource]);
    }
}

TEST_F(LayoutUtilityTest, ConditionLeavesElementsOut) {
    Platform::GameObject& object = AddRect(_canvasObject, "Object", {10, 10});
    // With 500 at priority 9 this element would win, so a result of 80 shows that the condition
    // was applied before priorities were compared.
    auto& self = object.AddComponent<FakeElement>(500, 9);
    auto& other = object.AddComponent<FakeElement>(80, 1);
    const auto result = Platform::LayoutUtility::GetLayoutProperty(
        RectOf(object), [](const Platform::ILayoutElement& element) { return element.PreferredWidth(); }, 0,
        [&](const Platform::ILayoutElement& element) { return &element != &self; });
    EXPECT_EQ(result.Value, 80);
    EXPECT_EQ(result.Source, &other);
}

TEST_F(LayoutUtilityTest, PreferredSizeIsAtLeastMinimum) {
    Platform::GameObject& object = AddRect(_canvasObject, "Object", {10, 10});
    object.AddComponent<FakeElement>(30, 1);
    EXPECT_EQ(Platform::LayoutUtility::GetPreferredWidth(RectOf(object)), 30);
    // The element answers -1 for both of these, and the result is 0 and not the negative number.
    EXPECT_EQ(Platform::LayoutUtility::GetMinWidth(RectOf(object)), 0);
    EXPECT_EQ(Platform::LayoutUtility::GetFlexibleWidth(RectOf(object)), 0);
}

} // namespace
} // namespace Testing
