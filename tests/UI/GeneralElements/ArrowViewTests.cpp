/*
 * Drives an arrow's looping animation frame by frame, checks its height and opacity against values
 * worked out by hand, and checks how the animation ends. The fixture puts an image and the arrow
 * view on one object; the tests start the animation with a token and mostly advance the shared
 * player loop with Step. Results are read back from the image and from the task, which tells a
 * normal end from a cancellation.
 */
#include "Platform/Async/CancellationToken.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Support/PlayerLoopFixture.h"
#include "UI/GeneralElements/ArrowView.h"

#include <gtest/gtest.h>

namespace Companion {
namespace {

// An arrow at rest at (100, 50) that rises 40 units over 0.25 s (linear),
// fading from 0.2 to 1, with 0.5 s of rest between moves; frames of 1/60 s.
class ArrowViewTest : public Testing::PlayerLoopFixture {
protected:
    ArrowViewTest() {
        Platform::GameObject& object = _scene.CreateGameObject("Arrow");
        _image = &object.AddComponent<Platform::Image>();
        _image->GetRectTransform().SetAnchoredPosition({100, 50});
        _arrow = &object.AddComponent<ArrowView>();
        _arrow->SetArrowImage(_image);
        _arrow->SetArrowOpacity({0.2F, 1.0F});
        _arrow->SetArrowOffset(40);
        _arrow->SetArrowDelay(0.5F);
        _arrow->SetArrowParameters({0.25F, Platform::Ease::Linear});
    }

    float Y() const { return _image->GetRectTransform().AnchoredPosition().y; }
    float Alpha() const { return _image->GetColor().a; }

    // Declaration order matters: _scene is created from _scenes during member initialisation, and
    // the constructor body then builds the arrow in _scene.
    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Test");
    Platform::Image* _image = nullptr;
    ArrowView* _arrow = nullptr;
};

TEST_F(ArrowViewTest, RestsRisesRestsAndSinksInALoop) {
    Platform::CancellationTokenSource source;
    Platform::Task<> animation = _arrow->AnimateArrow(source.Token());
    struct Sample {
        int frame;
        float y;
        float alpha;
    };
    // The first rest ends on frame 30; each move takes 15 frames from the
    // frame after its start, and each rest 30 frames from a move's end.
    const Sample samples[] = {
        {29, 50, 1},
        {30, 50, 0.2F},
        {37, 50 + 40 * 7 / 15.0F, 0.2F + 0.8F * 7 / 15},
        {45, 90, 1},
        {75, 90, 1},
        {83, 90 - 40 * 8 / 15.0F, 1 - 0.8F * 8 / 15},
        {90, 50, 0.2F},
        {125, 50 + 40 * 5 / 15.0F, 0.2F + 0.8F * 5 / 15},
    };
    // Sample frames count from the start, so each Step gets the difference: from 30 to 37 it runs
    // 7 frames, and y is then 50 + 40 * 7 / 15, about 68.7.
    int frame = 0;
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.frame);
        Step(sample.frame - frame);
        frame = sample.frame;
        EXPECT_NEAR(Y(), sample.y, 0.05F);
        EXPECT_NEAR(Alpha(), sample.alpha, 0.005F);
    }
    EXPECT_FALSE(animation.IsCompleted());
    source.Cancel();
    EXPECT_TRUE(animation.IsCanceled());
}

TEST_F(ArrowViewTest, ACancellationDuringAMoveLeavesTheArrowWhereItWas) {
    Platform::CancellationTokenSource source;
    Platform::Task<> animation = _arrow->AnimateArrow(source.Token());
    // Seven frames into the first rise. The 30 frames after the cancellation would be enough to
    // finish the 15-frame move, so an unchanged y shows that the tween stopped.
    Step(37);
    const float y = Y();
    source.Cancel();
    Step(30);
    EXPECT_TRUE(animation.IsCanceled());
    EXPECT_EQ(Y(), y);
    EXPECT_EQ(_runner.RunningCount(), 0U);
}

TEST_F(ArrowViewTest, ACancelledTokenAtTheStartEndsNormally) {
    Platform::CancellationTokenSource source;
    source.Cancel();
    Platform::Task<> animation = _arrow->AnimateArrow(source.Token());
    EXPECT_TRUE(animation.IsCompleted());
    EXPECT_FALSE(animation.IsCanceled());
    EXPECT_EQ(Y(), 50);
}

TEST_F(ArrowViewTest, EndsWhenTheArrowIsDestroyed) {
    Platform::CancellationTokenSource source;
    Platform::Task<> animation = _arrow->AnimateArrow(source.Token());
    Step(10);
    // The first rest still has 20 frames to go here; the 60 that follow outlast it.
    Platform::Destroy(_image->GetGameObject());
    Step(60);
    EXPECT_TRUE(animation.IsCompleted());
}

} // namespace
} // namespace Companion
