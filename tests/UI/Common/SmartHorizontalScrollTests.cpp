/*
 * Synthetic presses and moves are sent to a horizontal pager nested in a vertical scroll, and the
 * tests check which of the two takes each drag. The fixture builds both scrolls once per test.
 * Press, Move and Release then share one finger position and step a frame after each event, so a
 * test has to press before it moves. The outcome is read from the pager's content position, the
 * root's inset and the two dragging flags.
 */
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventTestSupport.h"
#include "UI/Common/FastScrollRect.h"
#include "UI/Common/SmartHorizontalScroll.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Platform;
using Companion::FastScrollRect;
using Companion::SmartHorizontalScroll;

// The pager is placed around this point too, so a press here lands on the pager and, through it,
// inside the root.
constexpr glm::vec2 Centre{540, 1200};

// A horizontal pager 800 × 600 inside the content of a vertical root scroll.
class SmartHorizontalScrollTest : public Testing::EventFixture {
protected:
    SmartHorizontalScrollTest() {
        GameObject& rootObject = Place(_canvasObject, "Root", Centre, {1000, 2000});
        auto& rootContent = RectOf(AddRect(rootObject, "RootContent", {0, 6000}));
        // Anchors and pivot on the top edge let the content hang down from the viewport's top, so
        // an inset of 0 means scrolled to the start.
        rootContent.SetAnchorMin({0, 1});
        rootContent.SetAnchorMax({1, 1});
        rootContent.SetPivot({0.5f, 1});
        _root = &rootObject.AddComponent<FastScrollRect>();
        _root->SetViewport(&RectOf(rootObject));
        _root->SetContent(&rootContent);

        GameObject& pagerObject = Place(rootContent.GetGameObject(), "Pager", Centre, {800, 600});
        RectOf(pagerObject).SetAnchorMin({0.5f, 1});
        RectOf(pagerObject).SetAnchorMax({0.5f, 1});
        _pages = &RectOf(AddRect(pagerObject, "Pages", {3000, 0}));
        // Stretched in height and pinned to the left edge, so x is 0 on the first page and
        // negative further on; 3000 of pages in 800 of width leave 2200 to scroll.
        _pages->SetAnchorMin({0, 0});
        _pages->SetAnchorMax({0, 1});
        _pages->SetPivot({0, 0.5f});
        _pager = &pagerObject.AddComponent<SmartHorizontalScroll>();
        _pager->SetContent(_pages);
        _pager->SetVertical(false);
        // Without inertia the pages stay where the finger left them, so positions can be compared
        // exactly.
        _pager->SetInertia(false);
        Step();
    }

    float PagesX() const { return _pages->AnchoredPosition().x; }

    // Presses at the centre and moves by each step, one frame apiece; the
    // finger stays down.
    void Move(const std::vector<glm::vec2>& steps) {
        for (glm::vec2 step : steps) {
            _finger += step;
            _events->PointerMove(_finger);
            Step();
        }
    }
    void Press() {
        _finger = Centre;
        _events->PointerDown(_finger);
        Step();
    }
    void Release() {
        _events->PointerUp(_finger);
        Step();
    }

    FastScrollRect* _root = nullptr;
    SmartHorizontalScroll* _pager = nullptr;
    RectTransform* _pages = nullptr;
    glm::vec2 _finger = Centre;
};

TEST_F(SmartHorizontalScrollTest, HorizontalGestureStaysWithThePager) {
    Press();
    Move({{-30, 0}, {-30, 0}, {-30, 5}});
    // The first 30 only starts the drag; the two later steps move the pages, 30 + 30 = 60. The
    // slight rise of 5 in the last one does not change the owner.
    EXPECT_EQ(PagesX(), -60);
    EXPECT_TRUE(_pager->IsDragging());
    EXPECT_FALSE(_root->IsDragging());
    EXPECT_EQ(_root->Inset(), 0);
    Release();
    EXPECT_FALSE(_pager->IsDragging());
}

TEST_F(SmartHorizontalScrollTest, VerticalGestureGoesToTheEnclosingScroll) {
    Press();
    Move({{0, 30}, {0, 30}, {5, 30}});
    EXPECT_TRUE(_root->IsDragging());
    EXPECT_FALSE(_pager->IsDragging());
    EXPECT_EQ(_root->Inset(), 60);
    EXPECT_EQ(PagesX(), 0);
    Release();
    EXPECT_FALSE(_root->IsDragging());
    EXPECT_GT(_root->Velocity(), 0) << "the root flings";
}

TEST_F(SmartHorizontalScrollTest, GestureStartingWithEqualMovementStaysHorizontal) {
    Press();
    // As the opening step, equal movement counts as horizontal; only the following −30 shows in
    // the position.
    Move({{-20, 20}, {-30, 0}});
    EXPECT_TRUE(_pager->IsDragging());
    EXPECT_FALSE(_root->IsDragging());
    EXPECT_EQ(PagesX(), -30);
}

TEST_F(SmartHorizontalScrollTest, HandingOverMidwayEndsThePagersDragAndBeginsTheRoots) {
    Press();
    // Pulled past its first page: the pager stands out by the rubber band.
    Move({{30, 0}, {60, 0}});
    const float pulled = PagesX();
    ASSERT_GT(pulled, 0);
    ASSERT_TRUE(_pager->IsDragging());

    // An equal step hands the rest of the gesture to the root.
    Move({{20, 20}});
    EXPECT_TRUE(_pager->ShouldParentHandle());
    EXPECT_FALSE(_pager->IsDragging()) << "the pager's own drag ended";
    EXPECT_TRUE(_root->IsDragging()) << "the root began its drag";
    EXPECT_EQ(_root->Inset(), 0) << "from where the finger was handed over";
    Move({{0, 40}, {0, 40}});
    // The diagonal step of 20 adds nothing here, only the two steps of 40 after it do.
    EXPECT_EQ(_root->Inset(), 80);
    EXPECT_LT(PagesX(), pulled) << "the pager springs back while the root scrolls";

    Release();
    EXPECT_FALSE(_root->IsDragging());
    EXPECT_FALSE(_pager->ShouldParentHandle());
    // Keep the pager under the finger for the next gesture.
    _root->SetVelocity(0);
    // Enough frames for the spring to settle; it only comes close to 0, hence the tolerance.
    Step(300);
    EXPECT_NEAR(PagesX(), 0, 2e-3);
    EXPECT_FALSE(_pager->IsDragging());

    // The next gesture is the pager's again.
    Press();
    Move({{-30, 0}, {-30, 0}});
    EXPECT_TRUE(_pager->IsDragging());
    EXPECT_NEAR(PagesX(), -30, 2e-3);
    Release();
}

TEST_F(SmartHorizontalScrollTest, PressStopsBothTheirMotions) {
    _root->SetVelocity(800);
    _pager->SetVelocity({-500, 0});
    Press();
    // One press reaches both scrolls, although the finger is on the pager alone and no drag has
    // begun.
    EXPECT_EQ(_root->Velocity(), 0);
    EXPECT_EQ(_pager->Velocity(), glm::vec2(0, 0));
    Release();
}

} // namespace
