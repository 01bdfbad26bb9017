/*
 * Drives a vertical scroll view through its event handlers and compares the content's position
 * with motion formulas worked out independently in the test. PullBy sends press, begin and drag in
 * the order the view expects; Step() then runs frames in which springs, flings and layout
 * progress. Rubber and SmoothDampStep predict the pull past an edge and the return from it. Other
 * tests cover wheel input, normalized positions, disabling, ignored input and the scrollbar's
 * effect on the viewport.
 */
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventTestSupport.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/Scrollbar.h"
#include "UI/Common/ScrollWithoutRaycast.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Platform;
using Companion::ScrollWithoutRaycast;

constexpr glm::vec2 Centre{540, 1200};
constexpr float ViewHeight = 1000;
// The predictions assume that one Step() advances exactly this much time, so Step(60) is one
// second.
const float FrameTime = static_cast<float>(1.0 / 60);

// Gives the visible part of a pull past the edge, always positive, so the caller adds the sign.
// With a view of 1000, a stretch of 100 gives (1 - 1 / 1.055) × 1000, about 52.1, and 1000 gives
// about 354.8. The result approaches the view size but never reaches it.
float Rubber(float stretch, float viewSize) {
    return (1 - 1 / (std::abs(stretch) * 0.55f / viewSize + 1)) * viewSize;
}

// One critically damped step towards `target` with the usual cubic
// approximation of the exponential; `velocity` carries between steps.
float SmoothDampStep(float current, float target, float& velocity, float smoothTime) {
    // For a smooth time of 0.1, omega is 20, x is 1/3 and decay about 0.717. Starting at rest from
    // -100 towards 0, one step then returns about -95.55.
    const float omega = 2 / smoothTime;
    const float x = omega * FrameTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    // Must be computed before `velocity` is overwritten, because the position returned below
    // depends on the speed at the start of the step.
    const float temp = (velocity + omega * change) * FrameTime;
    velocity = (velocity - omega * temp) * decay;
    // The view drops speeds below one unit a second.
    if (std::abs(velocity) < 1) {
        velocity = 0;
    }
    return target + (change + temp) * decay;
}

// A vertical view 600 × 1000 at the screen's centre over a content hung
// from its top: content y 0 shows the top. The test forwards the pointer
// operations, as the view's owner does.
class ScrollWithoutRaycastTest : public Testing::EventFixture {
protected:
    ScrollWithoutRaycastTest() {
        _viewObject = &Place(_canvasObject, "Nested", Centre, {600, ViewHeight});
        _content = &RectOf(AddRect(*_viewObject, "Content", {0, 3000}));
        // The content stretches across the view's width, so a size delta of 0 means 600 wide. Its
        // 3000 units of height leave 2000 hidden.
        _content->SetAnchorMin({0, 1});
        _content->SetAnchorMax({1, 1});
        _content->SetPivot({0.5f, 1});
        _view = &_viewObject->AddComponent<ScrollWithoutRaycast>();
        _view->SetContent(_content);
        _view->SetHorizontal(false);
        Step();
    }

    float ContentY() const { return _content->AnchoredPosition().y; }

    // Press, begin and drag the finger by `by` (up positive) in one frame's
    // input; the finger stays down.
    void PullBy(float by) {
        _pointer.Position = Centre;
        _view->OnInitializePotentialDrag(_pointer);
        _view->OnBeginDrag(_pointer);
        _pointer.Position = Centre + glm::vec2(0, by);
        _view->OnDrag(_pointer);
    }

    GameObject* _viewObject = nullptr;
    RectTransform* _content = nullptr;
    ScrollWithoutRaycast* _view = nullptr;
    // One event object serves the whole test. PullBy sets only its position, so a button or scroll
    // delta chosen by a test stays in force.
    PointerEventData _pointer;
};

TEST_F(ScrollWithoutRaycastTest, PullPastTheTopMovesOnlyByTheRubberBandAndCountsAsTheTop) {
    for (const float overscroll : {10.0f, 100.0f, 1000.0f}) {
        SCOPED_TRACE(overscroll);
        PullBy(-overscroll);
        EXPECT_NEAR(ContentY(), -Rubber(overscroll, ViewHeight), 1e-3);
        EXPECT_TRUE(_view->IsOnTop()) << "an elastic pull at the top leaves the content at its top";
        _view->OnEndDrag(_pointer);
        // Two seconds let the spring finish, so that the next pull starts from the top again.
        Step(120);
        // The spring stops once the content is within 0.001 of its place.
        EXPECT_NEAR(ContentY(), 0, 2e-3);
    }
}

TEST_F(ScrollWithoutRaycastTest, TopFollowsEachDragStep) {
    // Inside this test the struct's name hides the fixture's Step(), and no frames are run here.
    struct Step {
        float by;
        bool onTop;
    };
    // Offsets are measured from the press point, not from the previous step, so 0 after 300 brings
    // the content back to its top. Being 0.0005 away still counts as the top, being 2 away does
    // not.
    const std::vector<Step> steps = {{300, false}, {0, true}, {0.0005f, true}, {2, false}, {-50, true}};
    PullBy(0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.by);
        _pointer.Position = Centre + glm::vec2(0, step.by);
        _view->OnDrag(_pointer);
        EXPECT_EQ(_view->IsOnTop(), step.onTop);
    }
    // A step that does not belong to a drag changes nothing.
    _view->OnEndDrag(_pointer);
    // Had this drag been accepted, the content would have moved to 300. It remains below 0 because
    // no frame has passed in which the spring could pull it back.
    _pointer.Position = Centre + glm::vec2(0, 300);
    _view->OnDrag(_pointer);
    EXPECT_TRUE(_view->IsOnTop());
    EXPECT_LT(ContentY(), 0);
}

TEST_F(ScrollWithoutRaycastTest, ReleasePastAnEdgeSpringsBackWithTheSmoothDamp) {
    PullBy(-100);
    _view->OnEndDrag(_pointer);
    float expected = ContentY();
    // The pull and release happen without a frame between them, so the prediction starts from
    // rest.
    float velocity = 0;
    int frames = 0;
    // Both motions advance by one frame per pass. The bound of 120 ends the loop even if the
    // prediction were never to settle.
    while (std::abs(expected) > 0.001f && frames < 120) {
        expected = SmoothDampStep(expected, 0, velocity, 0.1f);
        Step();
        ++frames;
        ASSERT_NEAR(ContentY(), expected, 1e-3) << "frame " << frames;
        ASSERT_LE(ContentY(), 0) << "no overshoot";
    }
    Step(5);
    EXPECT_NEAR(ContentY(), 0, 2e-3);
    EXPECT_EQ(_view->Velocity(), glm::vec2(0, 0));
}

TEST_F(ScrollWithoutRaycastTest, WheelPastAnEdgeSpringsBackThreeTimesSlowerWhileItScrolls) {
    for (const bool scrolling : {true, false}) {
        SCOPED_TRACE(scrolling);
        _content->SetAnchoredPosition({0, -100});
        // Clears speed left from the previous pass, matching the prediction's start from rest.
        _view->StopMovement();
        if (scrolling) {
            // Wheel down by nothing: a wheel event arrives, the content stays.
            _pointer.ScrollDelta = {0, 0.0001f};
            _view->OnScroll(_pointer);
            // Puts back the exact starting point in case the wheel event shifted the content
            // slightly.
            _content->SetAnchoredPosition({0, -100});
        }
        float velocity = 0;
        // After one frame the slow spring should be at about -99.44 and the fast one at about
        // -95.55, far enough apart for the tolerance to distinguish them.
        const float expected = SmoothDampStep(-100, 0, velocity, scrolling ? 0.3f : 0.1f);
        Step();
        EXPECT_NEAR(ContentY(), expected, 1e-3);
        Step(120);
    }
}

TEST_F(ScrollWithoutRaycastTest, FlingDecaysByTheRateOncePerFrameAndStopsBelowOneUnitPerSecond) {
    // The content has to be long enough for the fling to die out before it meets the bottom edge,
    // where the spring would take over.
    _content->SetSizeDelta({0, 100000});
    Step();
    // The speed falls to 13.5 % per second, which makes the factor for one frame about 0.9672.
    const float factor = std::pow(0.135f, FrameTime);
    // The frame whose decay takes the speed below 1 stops it without moving.
    const int stopFrame = static_cast<int>(std::ceil(std::log(1.0 / 1000) / std::log(double(factor))));
    const int moving = stopFrame - 1;
    // Sum of a geometric series: each frame decays the speed first and then moves by it. With 206
    // moving frames that is about 490.6 units.
    const double distance = 1000 * FrameTime * factor * (1 - std::pow(double(factor), moving)) / (1 - factor);

    _view->SetVelocity({0, 1000});
    Step(60);
    EXPECT_NEAR(_view->Velocity().y, 135, 0.05) << "13.5 % of the speed after one second";
    // Advances to the last moving frame, where the speed is still about 1.03. The next one would
    // bring it to about 0.999 and therefore stops it.
    Step(moving - 60);
    EXPECT_GT(_view->Velocity().y, 1);
    const float beforeStop = ContentY();
    Step();
    EXPECT_EQ(_view->Velocity().y, 0);
    EXPECT_EQ(ContentY(), beforeStop);
    EXPECT_NEAR(ContentY(), distance, 0.01);
    Step(10);
    EXPECT_EQ(ContentY(), beforeStop);
}

TEST_F(ScrollWithoutRaycastTest, PotentialDragStopsAFling) {
    _view->SetVelocity({0, 1000});
    Step(5);
    // The press alone ends the fling; no drag has to begin.
    _view->OnInitializePotentialDrag(_pointer);
    EXPECT_EQ(_view->Velocity(), glm::vec2(0, 0));
    const float position = ContentY();
    Step(5);
    EXPECT_EQ(ContentY(), position);
}

TEST_F(ScrollWithoutRaycastTest, WheelAcrossAVerticalViewScrollsItVertically) {
    _pointer.ScrollDelta = {30, 10};
    _view->OnScroll(_pointer);
    // The result is 30, not 10 or 40: the larger sideways delta replaces the vertical one and is
    // not added to it.
    EXPECT_EQ(ContentY(), 30);
    EXPECT_EQ(_content->AnchoredPosition().x, 0);
}

TEST_F(ScrollWithoutRaycastTest, NormalizedPositionWithinAHundredthOfAUnitChangesNothing) {
    _content->SetAnchoredPosition({0, 1000});
    Step();
    _view->SetVelocity({0, 500});
    const float hidden = 3000 - ViewHeight;
    const float current = _view->VerticalNormalizedPosition();
    // Converts 0.005 units into the normalized scale. So small a move is dropped and the fling
    // continues, whereas the 100 units below move the content and clear its speed.
    _view->SetVerticalNormalizedPosition(current - 0.005f / hidden);
    EXPECT_EQ(ContentY(), 1000);
    EXPECT_EQ(_view->Velocity().y, 500);
    _view->SetVerticalNormalizedPosition(current - 100 / hidden);
    EXPECT_NEAR(ContentY(), 1100, 0.01);
    EXPECT_EQ(_view->Velocity().y, 0);
}

TEST_F(ScrollWithoutRaycastTest, DisablingStopsTheMotionWhereItIs) {
    _view->SetVelocity({0, 1000});
    Step(5);
    _view->SetEnabled(false);
    const float position = ContentY();
    Step(5);
    EXPECT_EQ(ContentY(), position);
    _view->SetEnabled(true);
    // Enabling the view again does not resume the fling, so disabling must have discarded the
    // speed and not merely paused it.
    Step(5);
    EXPECT_EQ(ContentY(), position);
}

TEST_F(ScrollWithoutRaycastTest, IgnoresDragsWithoutContentOrWithAnotherButton) {
    _pointer.Button = PointerButton::Right;
    PullBy(300);
    EXPECT_EQ(ContentY(), 0);
    _pointer.Button = PointerButton::Left;
    _view->SetContent(nullptr);
    PullBy(300);
    Step();
    EXPECT_EQ(ContentY(), 0);
}

TEST_F(ScrollWithoutRaycastTest, ThePointerNeverReachesItDirectly) {
    // Gesture goes through pointer dispatch, whereas the other drag tests call the handlers
    // directly. The view takes no part in it, even though the gesture starts at its centre.
    Gesture(Centre, {Centre + glm::vec2(0, 40), Centre + glm::vec2(0, 200), Centre + glm::vec2(0, 400)});
    Step(10);
    EXPECT_EQ(ContentY(), 0);
}

TEST_F(ScrollWithoutRaycastTest, HiddenScrollbarGivesItsPlaceToTheViewport) {
    // The viewport and the bar are children of the view.
    GameObject& viewportObject = _viewObject->CreateChild("Viewport");
    auto& viewport = viewportObject.AddComponent<RectTransform>();
    GameObject& barObject = _viewObject->CreateChild("Bar");
    auto& bar = barObject.AddComponent<RectTransform>();
    bar.SetAnchorMin({1, 0});
    bar.SetAnchorMax({1, 1});
    bar.SetPivot({1, 0.5f});
    bar.SetSizeDelta({20, 0});
    auto& scrollbar = barObject.AddComponent<Scrollbar>();
    _content->GetGameObject().GetTransform().SetParent(&viewportObject.GetTransform(), false);
    _view->SetViewport(&viewport);
    _view->SetVerticalScrollbar(&scrollbar);
    _view->SetVerticalScrollbarVisibility(
        ScrollWithoutRaycast::ScrollbarVisibility::AutoHideAndExpandViewport);
    _view->SetVerticalScrollbarSpacing(5);

    struct Case {
        float contentHeight;
        bool barShown;
        float viewportWidth;
    };
    // The bar takes 20 units plus a spacing of 5, leaving 575. Content of 400 fits into 1000 and
    // hides the bar; the last row checks that it returns. The test never sizes the viewport
    // itself, so these dimensions come from the view.
    const std::vector<Case> cases = {{3000, true, 600 - 25}, {400, false, 600}, {1200, true, 600 - 25}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.contentHeight);
        _content->SetSizeDelta({0, test.contentHeight});
        LayoutRebuilder::MarkLayoutForRebuild(RectOf(*_viewObject));
        Step(2);
        EXPECT_EQ(barObject.ActiveSelf(), test.barShown);
        EXPECT_FLOAT_EQ(viewport.GetRect().Width, test.viewportWidth);
        EXPECT_FLOAT_EQ(viewport.GetRect().Height, ViewHeight);
    }
}

} // namespace
