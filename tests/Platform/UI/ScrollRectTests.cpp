/*
 * Drives a vertical scroll view by dragging, flinging, the wheel, a scrollbar and direct
 * positioning, and checks where its content ends up. The fixture builds a view over content twice
 * its height, which leaves 1000 units of travel, and the tests read the content's anchored y.
 * Input is queued on the event fixture and takes effect when a frame is stepped or input is
 * processed. Cases in a loop share one view, so each starts by putting the content back or setting
 * an absolute position.
 */
#include "EventTestSupport.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Scrollbar.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Platform;
using Movement = ScrollRect::MovementType;

constexpr glm::vec2 Centre{540, 1200};

// A vertical scroll view 400 × 1000 at the screen's centre over a content
// 2000 high anchored to its top: content y 0 shows the top, 1000 the bottom.
class ScrollRectTest : public Testing::EventFixture {
protected:
    ScrollRectTest() {
        GameObject& view = Place(_canvasObject, "Scroll", Centre, {400, 1000});
        // The width of 0 is added to the anchored width once the anchors below span the parent, so
        // the content becomes 400 wide. The height stays 2000 because both anchors have the same
        // y.
        GameObject& content = AddRect(view, "Content", {0, 2000});
        _content = &RectOf(content);
        _content->SetAnchorMin({0, 1});
        _content->SetAnchorMax({1, 1});
        _content->SetPivot({0.5f, 1});
        _scroll = &view.AddComponent<ScrollRect>();
        _scroll->SetContent(_content);
        _scroll->SetHorizontal(false);
        Step();
    }

    float ContentY() const { return _content->AnchoredPosition().y; }

    // Presses, passes the drag threshold, then moves by `by` in `frames`
    // equal frames; the finger stays down.
    void DragBy(float by, int frames = 5) {
        _events->PointerDown(Centre);
        Step();
        _events->PointerMove(Centre + glm::vec2(0, 20));
        Step();
        for (int frame = 1; frame <= frames; ++frame) {
            // The first 20 units only start the drag and don't move the content, so every target
            // is shifted by them. With by = 300 and 10 frames the finger moves 30 per frame and
            // ends at 320.
            _events->PointerMove(Centre + glm::vec2(0, 20 + by * frame / frames));
            Step();
        }
    }
    // Pass the same `by` as to DragBy, so that the finger lifts where it rested and adds no
    // movement.
    void Release(float by) {
        _events->PointerUp(Centre + glm::vec2(0, 20 + by));
        Step();
    }

    RectTransform* _content = nullptr;
    ScrollRect* _scroll = nullptr;
};

TEST_F(ScrollRectTest, DragFollowsTheFingerWithinTheMovementRules) {
    struct Case {
        const char* name;
        Movement movement;
        float dragBy;
        float whileDragging;
        float settled;
    };
    // The resistance for a finger 100 units past an end of a view 1000 high: 1 - 1/1.055 is about
    // 0.052, so the content shows about 52 units of overshoot. Both elastic overshoot cases go
    // past by exactly 100.
    const float rubber = (1 - 1 / (100 * 0.55f / 1000 + 1)) * 1000;
    const std::vector<Case> cases = {
        {"clamped past the bottom", Movement::Clamped, 1500, 1000, 1000},
        {"clamped past the top", Movement::Clamped, -300, 0, 0},
        {"unrestricted", Movement::Unrestricted, -300, -300, -300},
        {"elastic inside", Movement::Elastic, 500, 500, 500},
        {"elastic past the top", Movement::Elastic, -100, -rubber, 0},
        {"elastic past the bottom", Movement::Elastic, 1100, 1000 + rubber, 1000},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        _content->SetAnchoredPosition({0, 0});
        _scroll->SetMovementType(test.movement);
        // Without inertia, whatever moves after the release is the elastic pull back to the end.
        _scroll->SetInertia(false);
        Step();

        DragBy(test.dragBy);
        EXPECT_NEAR(ContentY(), test.whileDragging, 0.01f);
        Release(test.dragBy);
        Step(120);
        EXPECT_NEAR(ContentY(), test.settled, 0.01f);
        EXPECT_EQ(_scroll->Velocity(), glm::vec2(0, 0));
    }
}

TEST_F(ScrollRectTest, InertiaKeepsTheDecelerationRateOfTheVelocityEachSecond) {
    _scroll->SetVelocity({0, 1000});
    Step(60);
    // Sixty frames make one second, after which 0.135 of the speed is left: 1000 becomes 135. The
    // distance covered by then is about 1000 × 0.865 / ln(1/0.135), or 432.
    EXPECT_NEAR(_scroll->Velocity().y, 135, 0.5f);
    const float afterOneSecond = ContentY();
    EXPECT_GT(afterOneSecond, 400);

    // The speed decays below 1 unit per second and the content rests.
    Step(300);
    // At this rate 1000 falls below 1 after about 3.5 seconds, well within the six seconds run by
    // now. The exact 0 shows that the speed is cut off rather than left to shrink.
    EXPECT_EQ(_scroll->Velocity().y, 0);
    const float rest = ContentY();
    Step(10);
    EXPECT_EQ(ContentY(), rest);
    // The content comes to rest near 500 by itself, so the end at 1000 plays no part in stopping
    // it.
    EXPECT_LT(rest, 1000);
}

TEST_F(ScrollRectTest, ReleaseAfterAMovingDragFlingsOnlyWithInertia) {
    for (const bool inertia : {true, false}) {
        SCOPED_TRACE(inertia ? "inertia" : "no inertia");
        _content->SetAnchoredPosition({0, 0});
        _scroll->SetInertia(inertia);
        Step();
        DragBy(300, 10);
        Release(300);
        // Taken after the frame that handles the release, so any later movement is due to inertia.
        const float released = ContentY();
        Step(30);
        if (inertia) {
            EXPECT_GT(ContentY(), released + 50);
        } else {
            EXPECT_EQ(ContentY(), released);
        }
        Step(600);
        EXPECT_EQ(_scroll->Velocity(), glm::vec2(0, 0));
    }
}

TEST_F(ScrollRectTest, ClampedFlingStopsExactlyAtTheEnd) {
    _scroll->SetMovementType(Movement::Clamped);
    // Unhindered, this speed would carry the content about 2500 units, far past the 1000
    // available.
    _scroll->SetVelocity({0, 5000});
    Step(120);
    EXPECT_FLOAT_EQ(ContentY(), 1000);
    EXPECT_FLOAT_EQ(_scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, NormalizedPositionPlacesTheContentAndReportsChanges) {
    GameObject& bar = Place(_scroll->GetGameObject(), "Bar", Centre, {20, 1000});
    auto& scrollbar = bar.AddComponent<Scrollbar>();
    scrollbar.SetDirection(ScrollbarDirection::BottomToTop);
    _scroll->SetVerticalScrollbar(&scrollbar);
    std::vector<float> reported;
    Disposable subscription = _scroll->OnValueChanged().Subscribe(
        [&](const glm::vec2& position) { reported.push_back(position.y); });

    struct Case {
        float normalized;
        // The normalized position counts from the bottom, so the content's y is (1 - normalized) ×
        // 1000: 0.25 gives 750.
        float contentY;
    };
    for (const Case test : {Case{0, 1000}, Case{0.5f, 500}, Case{1, 0}, Case{0.25f, 750}}) {
        SCOPED_TRACE(test.normalized);
        _scroll->SetVerticalNormalizedPosition(test.normalized);
        EXPECT_FLOAT_EQ(ContentY(), test.contentY);
        Step();
        EXPECT_FLOAT_EQ(_scroll->VerticalNormalizedPosition(), test.normalized);
        EXPECT_FLOAT_EQ(scrollbar.Value(), test.normalized);
        // The handle's size is the visible share of the content, 1000 / 2000.
        EXPECT_FLOAT_EQ(scrollbar.Size(), 0.5f);
    }
    EXPECT_THAT(reported, ::testing::ElementsAre(0, 0.5f, 1, 0.25f));

    // Nothing moved: nothing reported; the scrollbar drives the view back.
    Step(3);
    EXPECT_EQ(reported.size(), 4U);
    scrollbar.SetValue(1);
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollRectTest, WheelScrollsBySensitivityOnTheEnabledAxis) {
    struct Case {
        const char* name;
        glm::vec2 wheel;
        Movement movement;
        float contentY;
    };
    const std::vector<Case> cases = {
        {"down two steps", {0, -2}, Movement::Elastic, 100},
        {"sideways wheel on a vertical view", {3, 0}, Movement::Elastic, 150},
        {"clamped at the top", {0, 4}, Movement::Clamped, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        _content->SetAnchoredPosition({0, 0});
        _scroll->SetMovementType(test.movement);
        _scroll->SetScrollSensitivity(50);
        Step();
        _events->Scroll(Centre, test.wheel);
        // Called in place of Step, so the position is read straight after the wheel event is
        // handled. Each wheel step moves 50 units: -2 gives 100, and 4 upwards would give -200 but
        // is clamped to 0.
        _events->ProcessInput();
        EXPECT_FLOAT_EQ(ContentY(), test.contentY);
    }
}

} // namespace
