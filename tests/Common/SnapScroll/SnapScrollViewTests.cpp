/*
 * Tests how the pager picks a page when a drag ends and how the snap carries the content there,
 * then the calculation of a focused scroll position. The pager tests mostly move the content
 * directly between drag begin and end, check the index at once, and let frames pass before
 * checking the position. The index is decided at the release, while the position follows over 0.3
 * s, so the two are checked at different times. The focus test builds its own scene and needs no
 * pager.
 */
#include "Common/SnapScroll/ScrollViewExtensions.h"
#include "PagerFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Companion {
namespace {

using ::testing::ElementsAre;

class SnapScrollViewTest : public Testing::PagerFixture {
protected:
    // Drag begin and end around moving the content by `by` units, without
    // the pointer, so that travels can be exact.
    void DragContentBy(float by) {
        Platform::PointerEventData eventData;
        _pager->OnBeginDrag(eventData);
        _content->SetAnchoredPosition(_content->AnchoredPosition() + glm::vec2(by, 0));
        _pager->OnEndDrag(eventData);
    }

    // Eighteen frames of 0.3 / 18 s add up to the whole snap.
    void Settle() { Step(18, 0.3 / 18); }

    // One page per drag, as the pager moves.
    void ReachPage(int page) {
        // Forward means moving the content left, hence −PageWidth. The page must be 0, 1 or 2: the
        // index stops at the ends, so the loop would not finish for another value.
        while (Index() != page) {
            DragContentBy(Index() < page ? -PageWidth : PageWidth);
            Settle();
        }
    }
};

TEST_F(SnapScrollViewTest, MovesOnlyForTravelsBeyondATenthOfAPageShare) {
    // The scroll range is 1200 units; from the start, 40 units are exactly
    // the threshold.
    const float threshold = 1.0F / 3.0F * 0.1F;
    // The equality must hold in float, or the case "exactly the threshold" would test a value
    // beside it.
    ASSERT_EQ(40.0F / 1200.0F, threshold);
    struct Case {
        const char* name;
        int from;
        float travel;
        int index;
    };
    const Case cases[] = {
        {"no travel", 1, 0, 1},
        {"exactly the threshold forward", 0, -40, 0},
        {"just beyond forward", 0, -41, 1},
        {"just short back", 1, 39, 1},
        {"just beyond back", 1, 41, 0},
        {"just short forward", 1, -39, 1},
        {"beyond forward from the middle", 1, -41, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The pager keeps the page the previous case left it on, so each case first goes to its
        // own start.
        ReachPage(test.from);
        DragContentBy(test.travel);
        EXPECT_EQ(Index(), test.index);
        Settle();
        // This holds for refused moves too: after a travel of −40 from page 0 the content goes
        // back to x = 0.
        EXPECT_NEAR(ContentX(), -PageWidth * static_cast<float>(test.index), 1e-3F);
    }
}

TEST_F(SnapScrollViewTest, ALongDragMovesOnePageAndTheSnapBringsThatPageBack) {
    std::vector<int> indexes;
    Platform::Disposable subscription =
        _pager->SnappedItemIndex().Subscribe([&](const int& index) { indexes.push_back(index); });

    Swipe(-1000);
    // The content is more than one and a half pages along, yet the index has moved by one only.
    EXPECT_LT(ContentX(), -PageWidth * 1.5F);
    EXPECT_EQ(Index(), 1);
    const float released = ContentX();
    Step(9, 0.3 / 18);
    // Nine of eighteen frames are half of the linear snap, so the content is midway between the
    // release point and page 1.
    EXPECT_NEAR(ContentX(), (released + -PageWidth) / 2, 0.5F);
    Step(9, 0.3 / 18);
    EXPECT_NEAR(ContentX(), -PageWidth, 1e-3F);

    Swipe(-1000);
    Settle();
    Swipe(-1000);
    Settle();
    EXPECT_NEAR(ContentX(), -2 * PageWidth, 1e-3F);
    // The 0 arrives on subscribing. The third swipe starts on the last page and adds no second 2.
    EXPECT_THAT(indexes, ElementsAre(0, 1, 2));
}

TEST_F(SnapScrollViewTest, DragsPastTheEndsKeepTheIndexInRange) {
    DragContentBy(300);
    EXPECT_EQ(Index(), 0);
    Settle();
    EXPECT_NEAR(ContentX(), 0, 1e-3F);

    ReachPage(2);
    DragContentBy(-300);
    EXPECT_EQ(Index(), 2);
    Settle();
    EXPECT_NEAR(ContentX(), -2 * PageWidth, 1e-3F);
}

TEST_F(SnapScrollViewTest, ADragDuringASnapStopsItWhereItIsAndTheNextSnapStartsThere) {
    DragContentBy(-300);
    // A third of the way from −300 to −600 is about −400; the two assertions only make sure that
    // the snap is under way.
    Step(6, 0.3 / 18);
    const float stopped = ContentX();
    ASSERT_GT(stopped, -PageWidth + 1);
    ASSERT_LT(stopped, -300 - 1);

    Platform::PointerEventData eventData;
    _pager->OnBeginDrag(eventData);
    Step(6, 0.3 / 18);
    EXPECT_NEAR(ContentX(), stopped, 1e-3F);

    // No travel since the drag began, so the index stays 1. The new snap takes the full 0.3 s
    // again: from −400 it would pass −500 after nine frames.
    _pager->OnEndDrag(eventData);
    EXPECT_EQ(Index(), 1);
    Step(9, 0.3 / 18);
    EXPECT_NEAR(ContentX(), (stopped - PageWidth) / 2, 0.5F);
    Step(9, 0.3 / 18);
    EXPECT_NEAR(ContentX(), -PageWidth, 1e-3F);
}

TEST_F(SnapScrollViewTest, PagesThatFitTheViewportLeaveThePositionAsItIs) {
    // Content as wide as the viewport leaves a scroll range of 0. The index still follows the drag
    // to 1, but the content ends at x = 0.
    _content->SetSizeDelta({PageWidth, 0});
    DragContentBy(-100);
    Settle();
    EXPECT_EQ(Index(), 1);
    EXPECT_FLOAT_EQ(_scroll->NormalizedPosition().x, 0);
    EXPECT_NEAR(ContentX(), 0, 1e-3F);
}

TEST_F(SnapScrollViewTest, APagerWithoutPagesDoesNothing) {
    while (_content->GetGameObject().ChildCount() > 0) {
        // Moving a page to the canvas shrinks the child count, so the first child is taken until
        // none is left.
        _content->GetGameObject().GetChild(0).SetParent(&_canvasObject);
    }
    ASSERT_EQ(_content->GetGameObject().ChildCount(), 0U);

    EXPECT_NO_THROW(DragContentBy(-300));
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(_runner.RunningCount(), 0U);
    Settle();
    // The content is still 1800 wide, so −300 lies inside the scroll range and stays where the
    // drag put it.
    EXPECT_NEAR(ContentX(), -300, 1e-3F);
}

TEST(ScrollViewExtensionsTest, FocusPutsAPointUnderThePivotOfTheViewport) {
    // The point is in the content's own units, before its scale. For "centre", (900 − 0.5 · 600) /
    // (1800 − 600) = 0.5; for "clamped low", (100 − 300) / 1200 is negative and becomes 0; for
    // "scaled content", the point 600 lies at 1200 once scaled, so the result is 1.
    struct Case {
        const char* name;
        glm::vec2 contentSize;
        glm::vec2 scale;
        glm::vec2 point;
        glm::vec2 pivot;
        glm::vec2 expected;
    };
    // Viewport 600 × 400; the current position is (0.25, 0.5) on axes
    // where the content is larger.
    const Case cases[] = {
        {"left edge", {1800, 400}, {1, 1}, {600, 200}, {0, 0.5F}, {0.5F, 0.5F}},
        {"centre", {1800, 400}, {1, 1}, {900, 200}, {0.5F, 0.5F}, {0.5F, 0.5F}},
        {"clamped low", {1800, 400}, {1, 1}, {100, 200}, {0.5F, 0.5F}, {0, 0.5F}},
        {"clamped high", {1800, 400}, {1, 1}, {1800, 200}, {0, 0.5F}, {1, 0.5F}},
        {"scaled content", {900, 400}, {2, 1}, {600, 200}, {0, 0.5F}, {1200.0F / 1200, 0.5F}},
        {"both axes", {1800, 1400}, {1, 1}, {600, 700}, {0, 0.5F}, {0.5F, 0.5F}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Platform::PlayerLoop loop;
        Platform::SceneManager scenes(loop);
        Platform::GameObject& view = scenes.CreateScene("Test").CreateGameObject("View");
        view.AddComponent<Platform::RectTransform>().SetSizeDelta({600, 400});
        Platform::GameObject& contentObject = view.CreateChild("Content");
        auto& content = contentObject.AddComponent<Platform::RectTransform>();
        content.SetSizeDelta(test.contentSize);
        content.SetLocalScale({test.scale, 1});
        auto& scroll = view.AddComponent<Platform::ScrollRect>();
        scroll.SetContent(&content);
        scroll.SetMovementType(Platform::ScrollRect::MovementType::Unrestricted);
        scroll.SetNormalizedPosition({0.25F, 0.5F});
        const glm::vec2 current = scroll.NormalizedPosition();

        const glm::vec2 result =
            ScrollViewExtensions::CalculateFocusedScrollPosition(scroll, test.point, test.pivot);

        // On content no taller than the viewport the y must stay as it was, so the table's y
        // counts only for "both axes".
        const glm::vec2 expected{test.expected.x, test.contentSize.y > 400 ? test.expected.y : current.y};
        EXPECT_NEAR(result.x, expected.x, 1e-6F);
        EXPECT_NEAR(result.y, expected.y, 1e-6F);
    }
}

} // namespace
} // namespace Companion
