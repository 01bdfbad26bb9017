/*
 * Follows a pager with three dots and checks their widths and colours frame by frame. Snapping the
 * pager changes its index, which the dots component answers by narrowing the old dot and widening
 * the new one over twelve frames. Changes that come faster than that are played one after another,
 * and disabling the object cuts a transition that enabling resumes. The recurring rule is that a
 * dot at rest has exactly one of two widths, however it got there.
 */
#include "Common/CounterCircle/CounterCircles.h"
#include "Common/SnapScroll/PagerFixture.h"
#include "Platform/UI/LayoutElement.h"

#include <gtest/gtest.h>
#include <vector>

namespace Companion {
namespace {

constexpr float Base = 16;
// The halfway checks for Base + 8 further down count on this default delta being 16.
constexpr float Wide = Base + Circle::DefaultIncreaseWidthDelta;
const Platform::Color Normal{1, 1, 1, 0.38F};
const Platform::Color Active{0.83F, 0.69F, 0.22F, 1};

// Fixes the easing and the duration, and the setters do nothing, so the timing cannot change.
// Linear easing makes half the time mean half the width, which the halfway checks need.
class TestCounterCircles : public CounterCircles {
public:
    Platform::Ease CircleEase() const override { return Platform::Ease::Linear; }
    void SetCircleEase(Platform::Ease) override {}
    float TransitionDuration() const override { return 0.2F; }
    void SetTransitionDuration(float) override {}
};

// Three dots (16 wide, 0.2 s linear transitions) following the pager.
class CounterCirclesTest : public Testing::PagerFixture {
protected:
    CounterCirclesTest() {
        // Switched off while the dots are built and wired, so the component is not enabled before
        // it has its pager and circles. Each test then decides when the first enabling happens.
        _dotsObject.SetActive(false);
        std::vector<Platform::Ref<Circle>> circles;
        for (int dot = 0; dot < 3; ++dot) {
            Platform::GameObject& object = _dotsObject.CreateChild("Dot");
            auto& layout = object.AddComponent<Platform::LayoutElement>();
            layout.SetPreferredWidth(Base);
            _layouts.push_back(&layout);
            auto& image = object.AddComponent<Platform::Image>();
            image.SetColor(Normal);
            _images.push_back(&image);
            auto& circle = object.AddComponent<Circle>();
            circle.SetSelfLayout(&layout);
            circle.SetCircleImage(&image);
            circle.SetInitialColor(Normal);
            circle.SetTargetColor(Active);
            circles.push_back(circle);
        }
        _dots = &_dotsObject.AddComponent<TestCounterCircles>();
        _dots->SetSnapScroll(_pager);
        _dots->SetCounterCircles(std::move(circles));
    }

    std::vector<float> Widths() const {
        std::vector<float> widths;
        for (const Platform::LayoutElement* layout : _layouts) {
            widths.push_back(layout->PreferredWidth());
        }
        return widths;
    }

    // Compares with a small tolerance, as colours are floats that went through a transition, and
    // prints the index of the channel that differs.
    static void ExpectColor(const Platform::Image& image, Platform::Color expected) {
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(image.GetColor()[channel], expected[channel], 1e-5F) << channel;
        }
    }

    // Frames of 1/60 s: 12 of them make one transition.
    void Frames(int count) { Step(count, 0.2 / 12); }

    // Imitates a finished drag by shifting the content between the begin and end events. A shift
    // of -100 moves to the next item and 100 to the previous one. No frame runs in here, so the
    // index can change several times before the dots move.
    void Snap(float by) {
        Platform::PointerEventData eventData;
        _pager->OnBeginDrag(eventData);
        _content->SetAnchoredPosition(_content->AnchoredPosition() + glm::vec2(by, 0));
        _pager->OnEndDrag(eventData);
    }

    Platform::GameObject& _dotsObject = _canvasObject.CreateChild("Dots");
    TestCounterCircles* _dots = nullptr;
    std::vector<Platform::LayoutElement*> _layouts;
    std::vector<Platform::Image*> _images;
};

TEST_F(CounterCirclesTest, TheFirstEnablingActivatesTheCurrentDotOnly) {
    _dotsObject.SetActive(true);
    // Six of twelve frames is half the transition, hence half of the 16 extra width.
    Frames(6);
    EXPECT_NEAR(_layouts[0]->PreferredWidth(), Base + 8, 1e-3F);
    Frames(6);
    EXPECT_EQ(Widths(), (std::vector<float>{Wide, Base, Base}));
    ExpectColor(*_images[0], Active);
    ExpectColor(*_images[1], Normal);
}

TEST_F(CounterCirclesTest, IndexChangesFasterThanATransitionPlayInOrder) {
    _dotsObject.SetActive(true);
    Frames(12);
    // Two snaps without a frame between them: the pager is already at 2 while the dots have not
    // started leaving 0.
    Snap(-100);
    Snap(-100);
    ASSERT_EQ(_pager->SnappedItemIndex().Value(), 2);

    // The step from 0 to 1 plays first, so dots 0 and 1 cross halfway while dot 2 has not moved.
    // The step from 1 to 2 begins once that one is over.
    Frames(6);
    EXPECT_NEAR(_layouts[0]->PreferredWidth(), Base + 8, 1e-3F);
    EXPECT_NEAR(_layouts[1]->PreferredWidth(), Base + 8, 1e-3F);
    EXPECT_EQ(_layouts[2]->PreferredWidth(), Base);
    Frames(6);
    EXPECT_EQ(Widths(), (std::vector<float>{Base, Wide, Base}));
    Frames(6);
    EXPECT_NEAR(_layouts[1]->PreferredWidth(), Base + 8, 1e-3F);
    EXPECT_NEAR(_layouts[2]->PreferredWidth(), Base + 8, 1e-3F);
    Frames(6);
    EXPECT_EQ(Widths(), (std::vector<float>{Base, Base, Wide}));
    ExpectColor(*_images[2], Active);
    ExpectColor(*_images[1], Normal);
}

// Disabling mid-transition stops the dots where they are; enabling again
// carries them on, and whatever the interruptions the widths end on the
// two authored values, never drifting.
TEST_F(CounterCirclesTest, CutTransitionsGoOnFromWhereTheyStoppedWithoutDrift) {
    _dotsObject.SetActive(true);
    Frames(12);
    Snap(-100);
    // A third of the twelve frames, which leaves dot 1 strictly between its two widths when it is
    // cut.
    Frames(4);
    _dotsObject.SetActive(false);
    const float cut = _layouts[1]->PreferredWidth();
    EXPECT_GT(cut, Base);
    EXPECT_LT(cut, Wide);
    // Longer than a whole transition, so one still running in the background would have changed
    // the width.
    Frames(20);
    EXPECT_EQ(_layouts[1]->PreferredWidth(), cut);
    ASSERT_EQ(_runner.RunningCount(), 0U);

    _dotsObject.SetActive(true);
    Frames(1);
    EXPECT_GT(_layouts[1]->PreferredWidth(), cut);
    // Together with the single frame above this makes twelve, by which the resumed transition has
    // to be finished.
    Frames(11);
    EXPECT_EQ(Widths(), (std::vector<float>{Base, Wide, Base}));

    // Back on a page whose dots look right: nothing starts.
    _dotsObject.SetActive(false);
    _dotsObject.SetActive(true);
    EXPECT_EQ(_runner.RunningCount(), 0U);

    // Starting at item 1, the five rounds go to 2, 1, 2, 1 and 2. Each has five frames, cut after
    // the third, so no transition gets its full twelve and leftovers build up from round to round.
    for (int round = 0; round < 5; ++round) {
        Snap(round % 2 == 0 ? -100 : 100);
        Frames(3);
        _dotsObject.SetActive(false);
        _dotsObject.SetActive(true);
        Frames(2);
    }
    // Two full transitions' worth of frames lets whatever the rounds left unfinished settle before
    // the exact comparison.
    Frames(24);
    EXPECT_EQ(_pager->SnappedItemIndex().Value(), 2);
    EXPECT_EQ(Widths(), (std::vector<float>{Base, Base, Wide}));
    ExpectColor(*_images[1], Normal);
    ExpectColor(*_images[2], Active);
}

TEST_F(CounterCirclesTest, OverlappingTransitionsOfADotEndOnTheAbsoluteWidths) {
    // The dot is driven directly while the dots object stays inactive, so page changes play no
    // part in its width.
    Circle& dot = *_layouts[0]->GetGameObject().GetComponent<Circle>();
    Platform::Task<> first = dot.Activate(Platform::Ease::Linear, 0.2F);
    Frames(3);
    Platform::Task<> second = dot.Activate(Platform::Ease::Linear, 0.2F);
    Frames(3);
    // Opposite requests with no frame between them: the last one decides, so the dot must end up
    // wide.
    Platform::Task<> back = dot.Deactivate(Platform::Ease::Linear, 0.2F);
    Platform::Task<> again = dot.Activate(Platform::Ease::Linear, 0.2F);
    Frames(12);
    // Tasks overtaken by a later call must complete as well, or code awaiting them would hang.
    EXPECT_TRUE(first.IsCompleted() && second.IsCompleted() && back.IsCompleted() && again.IsCompleted());
    EXPECT_NEAR(_layouts[0]->PreferredWidth(), Wide, 1e-4F);
    // Deactivating twice must not take the extra width off twice: the dot ends at 16, not at 0.
    Platform::Task<> off = dot.Deactivate(Platform::Ease::Linear, 0.2F);
    Platform::Task<> offAgain = dot.Deactivate(Platform::Ease::Linear, 0.2F);
    Frames(12);
    EXPECT_NEAR(_layouts[0]->PreferredWidth(), Base, 1e-4F);
}

} // namespace
} // namespace Companion
