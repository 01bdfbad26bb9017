/*
 * Checks where vertical and horizontal layout groups put their children and what sizes they report
 * upwards. Children get preferred sizes through layout elements, a rebuild is forced or a frame is
 * run, and the resulting rectangles are compared as measured from the group's top-left corner,
 * with y growing downwards. The last test covers timing: a changed size takes effect in the next
 * frame's layout and not at the call.
 */
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "UiFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace Testing {
namespace {

using Platform::GameObject;
using Platform::Rect;
using Platform::TextAnchor;
using Platform::VerticalLayoutGroup;

using LayoutGroupTest = UiFixture;

// The tolerance is needed because expected thirds such as 116.667 are rounded to three decimals.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.X, expected.X, 0.01f);
    EXPECT_NEAR(actual.Y, expected.Y, 0.01f);
    EXPECT_NEAR(actual.Width, expected.Width, 0.01f);
    EXPECT_NEAR(actual.Height, expected.Height, 0.01f);
}

TEST_F(LayoutGroupTest, VerticalGroupPlacesChildren) {
    struct Case {
        const char* name;
        glm::vec2 groupSize;
        std::function<void(VerticalLayoutGroup&)> configure;
        std::vector<Rect> expected; // from the group's top-left corner
    };
    // Without forced expansion children keep their preferred sizes, and the space left over goes
    // to alignment instead.
    const auto noExpand = [](VerticalLayoutGroup& group) {
        group.SetChildForceExpandWidth(false);
        group.SetChildForceExpandHeight(false);
    };
    // The children prefer 50, 100 and 50. In the first case 400 leaves a surplus of 200, so each
    // gets 66.667 more: 116.667, 166.667 and 116.667. With only 100 to share and no minimum set,
    // each shrinks to half: 25, 50 and 25.
    const std::vector<Case> cases = {
        {"force expand shares the surplus",
         {200, 400},
         [](VerticalLayoutGroup&) {},
         {{0, 0, 200, 116.667f}, {0, 116.667f, 200, 166.667f}, {0, 283.333f, 200, 116.667f}}},
        {"preferred sizes from the top left",
         {200, 400},
         noExpand,
         {{0, 0, 80, 50}, {0, 50, 80, 100}, {0, 150, 80, 50}}},
        {"padding, spacing and middle centre",
         {200, 400},
         [&](VerticalLayoutGroup& group) {
             // The padding is left, right, top, bottom. Across, 200 - 10 - 20 leaves 170, and (170
             // - 80) / 2 + 10 gives x 55. Down, 400 - 30 - 40 leaves 330 for 210 of children and
             // spacing, so the first top is 60 + 30 = 90.
             noExpand(group);
             group.SetPadding({10, 20, 30, 40});
             group.SetSpacing(5);
             group.SetChildAlignment(TextAnchor::MiddleCenter);
         },
         {{55, 90, 80, 50}, {55, 145, 80, 100}, {55, 250, 80, 50}}},
        {"lower right",
         {200, 400},
         [&](VerticalLayoutGroup& group) {
             // The block of children is 80 by 200, so it starts at 200 - 80 = 120 across and 400 -
             // 200 = 200 down.
             noExpand(group);
             group.SetChildAlignment(TextAnchor::LowerRight);
         },
         {{120, 200, 80, 50}, {120, 250, 80, 100}, {120, 350, 80, 50}}},
        {"too little space shrinks towards the minimum",
         {200, 100},
         noExpand,
         {{0, 0, 80, 25}, {0, 25, 80, 50}, {0, 75, 80, 25}}},
        {"reverse arrangement",
         {200, 400},
         [&](VerticalLayoutGroup& group) {
             // The last child goes to the top and the first to the bottom, while expected keeps
             // the order in which they were added.
             noExpand(group);
             group.SetReverseArrangement(true);
         },
         {{0, 150, 80, 50}, {0, 50, 80, 100}, {0, 0, 80, 50}}},
        {"uncontrolled children keep their size",
         {200, 400},
         [&](VerticalLayoutGroup& group) {
             // The group may only move these children, so their own 60 by 30 counts and not the
             // preferred size: x is (200 - 60) / 2 = 70 and the tops are 30 apart.
             noExpand(group);
             group.SetChildControlWidth(false);
             group.SetChildControlHeight(false);
             group.SetChildAlignment(TextAnchor::UpperCenter);
         },
         {{70, 0, 60, 30}, {70, 30, 60, 30}, {70, 60, 60, 30}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GameObject& groupObject = AddRect(_canvasObject, "Group", test.groupSize);
        auto& group = groupObject.AddComponent<VerticalLayoutGroup>();
        std::vector<GameObject*> children;
        for (const float height : {50.0f, 100.0f, 50.0f}) {
            // The starting size differs from the preferred one, so a child that the group failed
            // to size shows up in the comparison.
            GameObject& child = AddRect(groupObject, "Child", {60, 30});
            auto& element = child.AddComponent<Platform::LayoutElement>();
            element.SetPreferredWidth(80);
            element.SetPreferredHeight(height);
            children.push_back(&child);
        }
        test.configure(group);

        // Lays out at once, so no frame has to run before the rectangles are read.
        Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(groupObject));

        for (std::size_t index = 0; index < children.size(); ++index) {
            SCOPED_TRACE(index);
            ExpectRect(FromTopLeft(*children[index]), test.expected[index]);
        }
    }
}

TEST_F(LayoutGroupTest, HorizontalGroupRowAndReportedSizes) {
    GameObject& groupObject = AddRect(_canvasObject, "Row", {300, 100});
    auto& group = groupObject.AddComponent<Platform::HorizontalLayoutGroup>();
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    group.SetPadding({5, 0, 10, 0});
    group.SetSpacing(10);
    std::vector<GameObject*> children;
    for (const float width : {50.0f, 100.0f}) {
        GameObject& child = AddRect(groupObject, "Cell", {10, 10});
        auto& element = child.AddComponent<Platform::LayoutElement>();
        // The minimum is below both preferred widths, so the two reported sums differ and cannot
        // be mixed up.
        element.SetMinWidth(20);
        element.SetPreferredWidth(width);
        element.SetPreferredHeight(40);
        children.push_back(&child);
    }
    // Neither this child nor the inactive one may add width or spacing; one more gap alone would
    // lift the preferred width above 165.
    GameObject& ignored = AddRect(groupObject, "Ignored", {10, 10});
    ignored.AddComponent<Platform::LayoutElement>().SetIgnoreLayout(true);
    GameObject& inactive = AddRect(groupObject, "Inactive", {10, 10});
    inactive.SetActive(false);

    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(groupObject));

    // The second cell starts at 5 + 50 + 10 = 65: left padding, first cell, spacing.
    ExpectRect(FromTopLeft(*children[0]), {5, 10, 50, 40});
    ExpectRect(FromTopLeft(*children[1]), {65, 10, 100, 40});
    EXPECT_FLOAT_EQ(group.MinWidth(), 5 + 20 + 10 + 20);
    EXPECT_FLOAT_EQ(group.PreferredWidth(), 5 + 50 + 10 + 100);
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 10 + 40);
    EXPECT_EQ(RectOf(ignored).SizeDelta(), glm::vec2(10, 10));
}

TEST_F(LayoutGroupTest, NestedGroupsRebuildFromTheOutermostOnTheNextFrame) {
    GameObject& outerObject = AddRect(_canvasObject, "Outer", {200, 400});
    auto& outer = outerObject.AddComponent<VerticalLayoutGroup>();
    // Height expansion is off at both levels, since otherwise the inner group would fill the 400
    // and hide the leaf's height. Width expansion stays on.
    outer.SetChildForceExpandHeight(false);
    GameObject& innerObject = AddRect(outerObject, "Inner", {10, 10});
    auto& inner = innerObject.AddComponent<VerticalLayoutGroup>();
    inner.SetChildForceExpandHeight(false);
    GameObject& leaf = AddRect(innerObject, "Leaf", {10, 10});
    auto& element = leaf.AddComponent<Platform::LayoutElement>();
    element.SetPreferredHeight(30);
    Step();
    EXPECT_FLOAT_EQ(PlacedRect(innerObject).Height, 30);

    // The new height only takes effect with the next Step, so several changes in one frame can
    // share a layout.
    element.SetPreferredHeight(70);
    EXPECT_FLOAT_EQ(PlacedRect(innerObject).Height, 30) << "applied only in the frame's layout phase";
    Step();
    EXPECT_FLOAT_EQ(PlacedRect(innerObject).Height, 70);
    EXPECT_FLOAT_EQ(PlacedRect(leaf).Height, 70);
    // The outer group's 200 reaches the leaf through the inner group, so the outer one has to set
    // its width first.
    EXPECT_FLOAT_EQ(PlacedRect(leaf).Width, 200);
}

} // namespace
} // namespace Testing
