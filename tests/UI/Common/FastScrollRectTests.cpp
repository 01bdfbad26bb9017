/*
 * Checks the scroll's motion against formulas worked out here, one fixed frame of 1/60 second at a
 * time. The fixture builds a scroll in a 1000-unit view and notes the frame number of each start
 * and end event. Motion comes in two ways: a test sets the speed directly, or it sends pointer
 * events that the next frame handles. Either way a frame must run before position, speed or events
 * can be compared. Flings, edges, dragging, release rules and the stacking of repeated flicks are
 * covered in that order.
 */
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventTestSupport.h"
#include "UI/Common/FastScrollRect.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Platform;
using Companion::FastScrollRect;

constexpr glm::vec2 Centre{540, 1200};
constexpr float ViewSize = 1000;
// The frame time the player's fixed clock gives, as the scroll reads it.
const float FrameTime = static_cast<float>(1.0 / 60);
// The default decay factor of one frame.
const float DecayFactor = std::exp(-6.0f * FrameTime);

// Where an undisturbed exponential fling from `speed` stands after `frames`
// frames: each frame moves by the speed before that frame's decay.
double CoastedAfter(double speed, int frames) {
    // The closed form of a geometric sum. From 1500 the first frame moves 25 units, the next 25 ×
    // 0.905, and so on; with endless frames it tends to 25 / 0.0952, about 262.7.
    return speed * FrameTime * (1 - std::pow(static_cast<double>(DecayFactor), frames)) / (1 - DecayFactor);
}

// The first frame after which the speed of a fling from `speed` is at most `limit`.
int FramesUntilSpeedAtMost(double speed, double limit) {
    // Solves speed × factor^n = limit for n and rounds up to a whole frame. From 1500 down to 20
    // this gives 43.2, so 44: the speed is still 20.4 after 43 frames and 18.4 after 44.
    return static_cast<int>(std::ceil(std::log(limit / speed) / std::log(static_cast<double>(DecayFactor))));
}

// A 1000 × 1000 viewport at the screen's centre; the content hangs from its
// top (vertical) or its left side (horizontal).
class FastScroll : public Testing::EventFixture {
protected:
    FastScroll() {
        _viewObject = &Place(_canvasObject, "Scroll", Centre, {ViewSize, ViewSize});
        _content = &RectOf(AddRect(*_viewObject, "Content", {0, 0}));
        _scroll = &_viewObject->AddComponent<FastScrollRect>();
        _scroll->SetViewport(&RectOf(*_viewObject));
        _scroll->SetContent(_content);
        // Leaves 9000 units to scroll, enough that the flings which keep this length stay clear of
        // the end. It asks the scroll for its axis, so it has to come after the component is
        // added.
        SetContentLength(10000);
        // Stores the frame number rather than a count, so a test can check both how often and when
        // an event came.
        _subscriptions.push_back(
            _scroll->AtStartObservable().Subscribe([this](const Unit&) { _starts.push_back(Frame()); }));
        _subscriptions.push_back(
            _scroll->AtEndObservable().Subscribe([this](const Unit&) { _ends.push_back(Frame()); }));
    }

    void SetContentLength(float length) {
        if (_scroll->IsVertical()) {
            // The anchors stretch the content across the view's width and meet at its top edge, so
            // the size delta's y is the plain length. With the pivot on top, the anchored y equals
            // the inset.
            _content->SetAnchorMin({0, 1});
            _content->SetAnchorMax({1, 1});
            _content->SetPivot({0.5f, 1});
            _content->SetSizeDelta({0, length});
        } else {
            _content->SetAnchorMin({0, 0});
            _content->SetAnchorMax({0, 1});
            _content->SetPivot({0, 0.5f});
            _content->SetSizeDelta({length, 0});
        }
    }

    void MakeHorizontal(float length) {
        // The axis must change first, because SetContentLength picks anchors and pivot by it.
        _scroll->SetIsVertical(false);
        SetContentLength(length);
    }

    int Frame() const { return _frame; }
    void Frames(int count) {
        for (int index = 0; index < count; ++index) {
            // Counted before the step, so an event raised during the first frame is recorded as
            // frame 1.
            ++_frame;
            Step(1, 1.0 / 60);
        }
    }

    // Flings from rest: the speed is set, then frames run.
    void Fling(double speed) {
        // One frame first lets the events of the resting position go out; they are then cleared
        // and the count restarts, so recorded frames count from the fling. The caller runs the
        // frames that move.
        Frames(1);
        _starts.clear();
        _ends.clear();
        _frame = 0;
        _scroll->SetVelocity(speed);
    }

    // A press, a drag that moves `step` units up per frame for `frames`
    // frames, and the release on the next frame. The first move passes the
    // drag threshold and only begins the drag.
    void Flick(float step, int frames = 3) {
        _events->PointerDown(_finger);
        Frames(1);
        _finger.y += 20;
        _events->PointerMove(_finger);
        Frames(1);
        for (int index = 0; index < frames; ++index) {
            // One move per frame makes the finger's speed the step divided by the frame time: 25
            // units give 1500 a second.
            _finger.y += step;
            _events->PointerMove(_finger);
            Frames(1);
        }
        // Released where the last move ended. The release frame decays the speed once, which is
        // why expected values after a flick carry one DecayFactor.
        _events->PointerUp(_finger);
        Frames(1);
        _finger = Centre;
    }

    double Inset() const { return _scroll->Inset(); }

    // Back to the start and at rest, through the scroll's own motion.
    void Rewind() {
        while (Inset() > 0) {
            // Set again every frame, so decay cannot stop the way back. The hard stop at the start
            // makes the inset exactly 0, which ends the loop.
            _scroll->SetVelocity(-5000);
            Frames(1);
        }
        _scroll->SetVelocity(0);
        Frames(1);
    }

    // Pushes at the speed limit for `frames` frames.
    void Push(int frames, double speed = 5000) {
        for (int index = 0; index < frames; ++index) {
            // Renewing the speed before each frame cancels the decay: at 5000 every frame moves
            // 83.3 units.
            _scroll->SetVelocity(speed);
            Frames(1);
        }
    }

    GameObject* _viewObject = nullptr;
    RectTransform* _content = nullptr;
    FastScrollRect* _scroll = nullptr;
    std::vector<Disposable> _subscriptions;
    std::vector<int> _starts;
    std::vector<int> _ends;
    glm::vec2 _finger = Centre;
    int _frame = 0;
};

TEST_F(FastScroll, ExponentialFlingCoastsFrameByFrameAndStopsBelowTheRestingSpeed) {
    for (const double speed : {1500.0, 1000.0}) {
        SCOPED_TRACE(speed);
        Rewind();
        ASSERT_EQ(Inset(), 0);
        Fling(speed);
        // 143 frames from 1500 and 139 from 1000.
        const int stopFrame = FramesUntilSpeedAtMost(speed, 0.001);
        for (int frame = 1; frame <= stopFrame; ++frame) {
            Frames(1);
            ASSERT_NEAR(Inset(), CoastedAfter(speed, frame), 0.01) << "frame " << frame;
            EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, static_cast<float>(Inset()));
        }
        const double stoppedAt = Inset();
        EXPECT_LE(std::abs(_scroll->Velocity()), 0.001);
        EXPECT_GT(std::abs(_scroll->Velocity()), 0) << "a resting speed keeps its value";
        // The speed is below the resting limit but not 0, so these frames show that it no longer
        // moves the content at all.
        Frames(30);
        EXPECT_EQ(Inset(), stoppedAt);
        // The full sum of the decay, since what the stopped tail would still add is far below the
        // tolerance.
        EXPECT_NEAR(stoppedAt, speed * FrameTime / (1 - DecayFactor), 0.01);
    }
}

TEST_F(FastScroll, FirstFramesMoveByTheSpeedBeforeTheirDecay) {
    Fling(1500);
    Frames(1);
    EXPECT_NEAR(Inset(), 1500 * FrameTime, 1e-4);
    // The order within a frame is move, then decay: 25 units at 1500, and only then 1357.
    EXPECT_FLOAT_EQ(static_cast<float>(_scroll->Velocity()), 1500 * DecayFactor);
    Frames(1);
    EXPECT_NEAR(Inset(), 1500 * FrameTime + 1500 * DecayFactor * FrameTime, 1e-3);
}

TEST_F(FastScroll, LinearDecelerationStopsExactlyAtZero) {
    _scroll->SetUseExponentialDecay(false);
    // Speed lost per frame at a deceleration of 2000, which the test relies on as the default:
    // 33.3, so 1500 is used up after 45 frames.
    const float step = 2000 * FrameTime;
    const int frames = static_cast<int>(std::ceil(1500 / step));
    double expected = 0;
    for (int frame = 0; frame < frames; ++frame) {
        // Adds the speed before each frame's loss, 1500, 1466.7 and so on, which comes to 575
        // units in all.
        expected += (1500 - frame * static_cast<double>(step)) * FrameTime;
    }
    Fling(1500);
    Frames(frames - 1);
    EXPECT_GT(_scroll->Velocity(), 0);
    Frames(1);
    EXPECT_EQ(_scroll->Velocity(), 0);
    EXPECT_NEAR(Inset(), expected, 0.01);
    Frames(10);
    EXPECT_NEAR(Inset(), expected, 0.01);
}

TEST_F(FastScroll, SpeedLimitHoldsAfterTheFirstFrame) {
    Fling(8000);
    Frames(1);
    // The limit is applied after the move: the first frame still covers 133.3 units at 8000, and
    // only the speed left over is cut to 5000.
    EXPECT_NEAR(Inset(), 8000 * FrameTime, 1e-3);
    EXPECT_EQ(_scroll->Velocity(), 5000);
    // Fling runs a frame of its own at 5000 first, so this one starts from about 216.7. Moving
    // back 133.3 stays clear of the start, where the edge could change the speed.
    Fling(-8000);
    Frames(1);
    EXPECT_EQ(_scroll->Velocity(), -5000);
}

TEST_F(FastScroll, EdgeEventWaitsForTheSpeedToFallToItsThreshold) {
    // The coast ends just short of the end: the end region is reached while
    // the content still moves fast, the event only once it is slow.
    const double total = 1500 * FrameTime / (1 - DecayFactor);
    SetContentLength(static_cast<float>(ViewSize + total + 0.3));
    const int allowedFrame = FramesUntilSpeedAtMost(1500, 20);
    // Makes sure the test means something: two frames before the event the content is already
    // within 5 units of the end, so only its speed can be holding the event back.
    ASSERT_GE(CoastedAfter(1500, allowedFrame - 2), _scroll->VirtualScrollableArea() - 5);
    Fling(1500);
    Frames(allowedFrame - 1);
    EXPECT_TRUE(_ends.empty());
    EXPECT_FALSE(_scroll->IsAtEnd());
    Frames(1);
    EXPECT_EQ(_ends, std::vector<int>{allowedFrame});
    EXPECT_TRUE(_scroll->IsAtEnd());
    // The content still creeps on towards the end, but within one arrival the event is not
    // repeated.
    Frames(200);
    EXPECT_EQ(_ends.size(), 1u);
}

TEST_F(FastScroll, FlingIntoTheEndStopsThereAndReportsOncePerArrival) {
    SetContentLength(ViewSize + 100);
    // Past the end within the first frame.
    Fling(9000);
    Frames(1);
    // 9000 would move 150 units in that frame; the move is cut to the 100 available and the speed
    // is dropped. A stopped scroll is slow enough, so the event comes in the same frame.
    EXPECT_EQ(Inset(), 100);
    EXPECT_EQ(_scroll->Velocity(), 0);
    EXPECT_EQ(_ends, std::vector<int>{1});
    EXPECT_EQ(_content->AnchoredPosition().y, 100);

    // Within 5 units of the end is still the end; further away leaves it.
    _scroll->SetVelocity(-4.5 / FrameTime);
    // Linear decay with no deceleration keeps the speed as set, so each frame moves an exact
    // distance. The raised threshold makes sure that 270 units a second cannot itself suppress an
    // event: what is tested is the distance.
    _scroll->SetUseExponentialDecay(false);
    _scroll->SetDeceleration(0);
    _scroll->SetVelocityThreshold(1000);
    Frames(1);
    _scroll->SetVelocity(0);
    Frames(1);
    EXPECT_EQ(_ends.size(), 1u);
    EXPECT_TRUE(_scroll->IsAtEnd());
    // From 95.5 to 94.5, which is 5.5 short of the end and so outside its region.
    _scroll->SetVelocity(-1 / FrameTime);
    Frames(1);
    EXPECT_FALSE(_scroll->IsAtEnd());
    EXPECT_EQ(_ends.size(), 1u);
    // 50 units would overshoot and are cut at 100. Having left the region, the scroll reports this
    // as a new arrival.
    _scroll->SetVelocity(3000);
    Frames(1);
    EXPECT_EQ(_ends.size(), 2u);
    EXPECT_EQ(Inset(), 100);
}

TEST_F(FastScroll, ContentAsLongAsTheViewIsAtBothEndsAndNeverMoves) {
    SetContentLength(ViewSize);
    for (int frame = 1; frame <= 3; ++frame) {
        // Pushed anew each frame, yet there is nothing to scroll, so the speed is dropped each
        // time. Both events come in frame 1 and pushing does not repeat them.
        _scroll->SetVelocity(900);
        Frames(1);
        EXPECT_EQ(Inset(), 0);
        EXPECT_EQ(_scroll->Velocity(), 0);
        EXPECT_TRUE(_scroll->IsAtEnd());
    }
    EXPECT_EQ(_starts, std::vector<int>{1});
    EXPECT_EQ(_ends, std::vector<int>{1});
}

TEST_F(FastScroll, ShortContentReportsStartThenEndInTheFirstFrame) {
    SetContentLength(400);
    std::vector<std::string> order;
    // One shared list for both streams, because the fixture's separate lists could not show the
    // order inside a frame.
    const Disposable starts =
        _scroll->AtStartObservable().Subscribe([&](const Unit&) { order.push_back("start"); });
    const Disposable ends =
        _scroll->AtEndObservable().Subscribe([&](const Unit&) { order.push_back("end"); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "end"}));
    Frames(5);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(FastScroll, GrowingContentLeavesTheEndAndReachingTheNewEndReportsAgain) {
    SetContentLength(ViewSize + 200);
    Fling(5000);
    // The decaying fling covers 83.3, 75.4 and 68.2 units, so the third frame overshoots 200 and
    // stops there.
    Frames(3);
    ASSERT_EQ(_ends.size(), 1u);
    ASSERT_TRUE(_scroll->IsAtEnd());
    SetContentLength(ViewSize + 1200);
    Frames(1);
    EXPECT_FALSE(_scroll->IsAtEnd());
    // Longer content moves the end away but leaves the position as it was.
    EXPECT_EQ(Inset(), 200);
    // The remaining 1000 units take about 12 frames at full speed; the others push against the new
    // end and must not report again.
    Push(20);
    EXPECT_EQ(_ends.size(), 2u);
    EXPECT_EQ(Inset(), 1200);
}

TEST_F(FastScroll, FrameWithoutTimeMovesNothingAndReportsNothing) {
    SetContentLength(ViewSize + 100);
    _scroll->SetVelocity(3000);
    // Steps the loop directly, as Frames would use 1/60. Even the start event, due at inset 0,
    // waits for a frame with time in it.
    Step(3, 0.0);
    EXPECT_EQ(Inset(), 0);
    EXPECT_EQ(_scroll->Velocity(), 3000);
    EXPECT_TRUE(_starts.empty());
    EXPECT_TRUE(_ends.empty());
}

TEST_F(FastScroll, DragMovesTheContentWithTheFingerAndStopsAtTheEnds) {
    SetContentLength(ViewSize + 300);
    _events->PointerDown(Centre);
    Frames(1);
    _events->PointerMove(Centre + glm::vec2(0, 20));
    Frames(1);
    EXPECT_EQ(Inset(), 0) << "the move that begins the drag only starts it";
    // 100 units beyond the move that began the drag, so the 20 units of the threshold are not
    // caught up.
    _events->PointerMove(Centre + glm::vec2(0, 120));
    Frames(1);
    EXPECT_EQ(Inset(), 100);
    EXPECT_EQ(_content->AnchoredPosition().y, 100);
    EXPECT_TRUE(_scroll->IsDragging());
    // Would lead to 500, past the 300 there is.
    _events->PointerMove(Centre + glm::vec2(0, 520));
    Frames(1);
    EXPECT_EQ(Inset(), 300) << "hard stop, also while dragging";
    EXPECT_TRUE(_ends.empty()) << "no edge event while dragging";
    _events->PointerMove(Centre + glm::vec2(0, -500));
    Frames(1);
    EXPECT_EQ(Inset(), 0);
    _events->PointerUp(Centre + glm::vec2(0, -500));
    Frames(1);
    EXPECT_FALSE(_scroll->IsDragging());
}

TEST_F(FastScroll, HorizontalContentMovesAgainstTheInsetSoItsFarSideIsReachable) {
    MakeHorizontal(3000);
    Frames(1);
    _events->PointerDown(Centre);
    Frames(1);
    _events->PointerMove(Centre - glm::vec2(20, 0));
    Frames(1);
    // The first 20 units only begin the drag, so 500 of these count.
    _events->PointerMove(Centre - glm::vec2(520, 0));
    Frames(1);
    EXPECT_EQ(Inset(), 500) << "a finger moving left scrolls towards the end";
    EXPECT_EQ(_content->AnchoredPosition().x, -500) << "the content follows the finger";
    _events->PointerUp(Centre - glm::vec2(520, 0));
    Frames(1);

    // 1500 units remain and 30 frames at full speed could cover 2500, so the end is surely
    // reached.
    Push(30);
    EXPECT_EQ(Inset(), 2000);
    EXPECT_FALSE(_ends.empty());
    // Compares real corners, because the inset alone would read 2000 even if the content had moved
    // the wrong way. Index 2 gives the right-hand side.
    const float contentRight = _content->GetWorldCorners()[2].x;
    const float viewRight = RectOf(*_viewObject).GetWorldCorners()[2].x;
    EXPECT_FLOAT_EQ(contentRight, viewRight) << "the content's far side shows";
}

TEST_F(FastScroll, ReleaseFlingsOnlyAfterAFastEnoughRecentMove) {
    struct Case {
        const char* name;
        int stillFrames;
        double releaseSpeed;
        double expected;
    };
    // Five frames are 0.083 seconds and seven are 0.117, one on each side of a tenth; six would
    // sit on the limit, where rounding decides.
    const std::vector<Case> cases = {
        {"moving", 0, 900, 900},
        {"at the least speed", 0, 3, 3},
        {"slower than the least speed", 0, 2.9, 0},
        {"held still for five frames", 5, 900, 900},
        {"held still past a tenth of a second", 7, 900, 0},
        {"backwards", 0, -900, -900},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        _scroll->SetVelocity(0);
        // 0.67 seconds at rest separate the cases, so the release before is too old to be stacked
        // onto.
        Frames(40);
        PointerEventData eventData;
        eventData.Position = Centre;
        _scroll->OnInitializePotentialDrag(eventData);
        _scroll->OnBeginDrag(eventData);
        eventData.Position.y += 10;
        _scroll->OnDrag(eventData);
        // Overrides the speed the drag just measured, to give the release an exact value. The
        // handlers are called directly, so no decay comes in between.
        _scroll->SetVelocity(test.releaseSpeed);
        Frames(test.stillFrames);
        _scroll->OnEndDrag(eventData);
        EXPECT_EQ(_scroll->Velocity(), test.expected);
    }
}

// The release frame coasts too (the event system runs first), so a flick
// leaves the speed one decay below its release speed.
TEST_F(FastScroll, OneLongFrameHeldStillStillFlings) {
    Frames(1);
    PointerEventData eventData;
    eventData.Position = Centre;
    _scroll->OnInitializePotentialDrag(eventData);
    _scroll->OnBeginDrag(eventData);
    eventData.Position.y += 10;
    _scroll->OnDrag(eventData);
    _scroll->SetVelocity(900);
    // A fifth of a second, but only one frame: the finger was not held still.
    Step(1, 0.2);
    _scroll->OnEndDrag(eventData);
    // So a release must be both late and several frames old to lose its fling; time alone would
    // punish a stutter.
    EXPECT_EQ(_scroll->Velocity(), 900);
}

TEST_F(FastScroll, InputSmoothingWeighsThePreviousVelocityIntoEachMove) {
    _scroll->SetInputSmoothing(0.5f);
    Frames(1);
    PointerEventData eventData;
    eventData.Position = Centre;
    _scroll->OnInitializePotentialDrag(eventData);
    _scroll->OnBeginDrag(eventData);
    // 10 units in one frame are 600 a second. Half the gap is closed per move: 300, 450, 525.
    const double raw = 10 / static_cast<double>(FrameTime);
    double expected = 0;
    for (int move = 1; move <= 3; ++move) {
        eventData.Position.y += 10;
        _scroll->OnDrag(eventData);
        expected += 0.5 * (raw - expected);
        EXPECT_NEAR(_scroll->Velocity(), expected, 0.01) << "move " << move;
    }
    // Smoothing touches only the speed; the content follows the finger by the full 30 units.
    EXPECT_NEAR(Inset(), 30, 1e-4);
}

TEST_F(FastScroll, RepeatedFlingsInOneDirectionStackUpToTheSpeedLimit) {
    // 25 and 10 units a frame: released at 1500 and 600 units a second.
    const double first = 25 / static_cast<double>(FrameTime);
    const double release = 10 / static_cast<double>(FrameTime);
    Flick(25);
    EXPECT_NEAR(_scroll->Velocity(), first * DecayFactor, 0.01);

    // 0.2 s after the release the speed has decayed by the formula (not to 900).
    Frames(11);
    const double carried = _scroll->Velocity();
    // One decay in the release frame and eleven since, so about 452 of the 1500 is left.
    EXPECT_NEAR(carried, first * std::pow(DecayFactor, 12), 0.01);
    Flick(10);
    // The speed at the press is added to the release speed and multiplied by the stack count, now
    // 1: (452 + 600) × 1 before the decay.
    EXPECT_NEAR(_scroll->Velocity(), (carried + release) * 1 * DecayFactor, 0.05);

    const double secondCarried = _scroll->Velocity();
    Flick(10);
    // The count is 2 now, so about (952 + 600) × 2 = 3103 before the decay.
    EXPECT_NEAR(_scroll->Velocity(), (secondCarried + release) * 2 * DecayFactor, 0.05);
    Flick(10);
    // Three times the sum would pass 10000, so the limit applies before the release frame's decay.
    EXPECT_NEAR(_scroll->Velocity(), 5000 * DecayFactor, 0.01);
}

TEST_F(FastScroll, PressesThatEndTheStack) {
    struct Case {
        const char* name;
        float step;
        // Runs after the stack has been built, until the next press.
        std::function<void()> wait;
        float nextStep;
    };
    const std::vector<Case> cases = {
        {"more than half a second after the release", 25,
         [this] {
             // 30 frames are exactly half a second, and the release frame comes on top. The speed
             // check shows that the coast, still near 129, was not too slow, so only the time ends
             // the stack.
             Frames(30);
             EXPECT_GT(_scroll->Velocity(), 50);
         },
         20},
        {"during a coast slower than the carry speed", 2,
         [this] {
             int frames = 0;
             // Slow flicks leave about 207, which falls below 50 within some 15 frames, so here
             // the speed ends the stack and not the time.
             while (_scroll->Velocity() >= 50) {
                 Frames(1);
                 ++frames;
             }
             EXPECT_LT(frames + 1, 30) << "still inside the carry window";
         },
         20},
        {"a flick the other way", 25, [] {}, -20},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Every case starts 2000 units in, which leaves room for the flick the other way, and
        // rests long enough that the last case's flicks cannot be carried over.
        Rewind();
        Push(40, 3000);
        _scroll->SetVelocity(0);
        Frames(40);
        // Two quick flicks: the stack count is 1.
        Flick(test.step);
        Flick(test.step);
        test.wait();
        const double release = test.nextStep / static_cast<double>(FrameTime);
        Flick(test.nextStep);
        // Nothing of the earlier speed is added, and with a step of 20 the release alone gives
        // 1200 before the decay.
        EXPECT_NEAR(_scroll->Velocity(), release * DecayFactor, 0.05);
        // The count is back to 0: the next flick the same way adds once.
        const double carried = _scroll->Velocity();
        // A count left over from the earlier stack would multiply by more than 1 here.
        Flick(test.nextStep);
        EXPECT_NEAR(_scroll->Velocity(), (carried + release) * 1 * DecayFactor, 0.05);
    }
}

TEST_F(FastScroll, PressStopsTheCoast) {
    Fling(1500);
    Frames(10);
    const double inset = Inset();
    _events->PointerDown(Centre);
    Frames(1);
    EXPECT_EQ(_scroll->Velocity(), 0);
    Frames(5);
    // Equal to the inset before the press, so even the frame that handled the press did not move
    // the content.
    EXPECT_EQ(Inset(), inset);
    _events->PointerUp(Centre);
    Frames(1);
}

} // namespace
