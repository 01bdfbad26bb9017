/*
 * Steps a player loop by hand and checks tweens from three sides: the values their setters
 * receive, the state of the handle and the outcome of its tasks. Bind starts a tween and writes
 * its first value at once; later values come from the frames that Step runs. Cancelling and
 * completing act immediately, without waiting for a frame. The linear tweens share one value
 * field, so tests that start several let one end before the next begins or use other variables.
 */
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Forget.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/Tween.h"
#include "Support/PlayerLoopFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace Testing {
namespace {

using Platform::CancelBehaviour;
using Platform::Ease;
using Platform::Tween;
using Platform::TweenHandle;

// A quarter is exact in binary, so four steps add up to one second without rounding error.
constexpr double Quarter = 0.25;

class TweenTest : public PlayerLoopFixture {
protected:
    // A linear 0 -> 10 tween over one second, written into `_value`.
    TweenHandle StartLinear(Platform::TweenTime time = Platform::TweenTime::Scaled) {
        return Tween::Create(0.0f, 10.0f, 1.0f).WithTime(time).Bind([this](float value) { _value = value; });
    }

    // Lies outside the range 0 to 10, so a missing first write cannot pass for the start value.
    float _value = -1;
    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    // Refers into `_scenes`, so it must be declared after it.
    Platform::Scene& _scene = _scenes.CreateScene("Main");
};

TEST_F(TweenTest, WritesStartValueAtOnceThenAdvancesEachFrameToTheEnd) {
    TweenHandle handle = StartLinear();
    Platform::Task<void> done = handle.ToTask();
    EXPECT_FLOAT_EQ(_value, 0);
    EXPECT_TRUE(handle.IsActive());

    Step(1, Quarter);
    EXPECT_FLOAT_EQ(_value, 2.5f);
    Step(2, Quarter);
    EXPECT_FLOAT_EQ(_value, 7.5f);
    EXPECT_FALSE(done.IsCompleted());

    // Five steps in all, one more than the tween needs. The value must stop at 10 and not run on
    // to 12.5.
    Step(2, Quarter);
    EXPECT_FLOAT_EQ(_value, 10);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(_runner.RunningCount(), 0u);
}

TEST_F(TweenTest, EveryValueKindInterpolatesWithItsEase) {
    // The handles of the tweens below are dropped: a tween runs on without one.
    int whole = 0;
    glm::vec2 flat{};
    glm::vec3 euler{};
    glm::vec4 colour{};
    Tween::Create(0, 5, 1.0f).Bind([&](int value) { whole = value; });
    Tween::Create(glm::vec2(0, 10), glm::vec2(4, 30), 1.0f).WithEase(Ease::InQuad).Bind([&](glm::vec2 v) {
        flat = v;
    });
    Tween::Create(glm::vec3(0, 0, 0), glm::vec3(0, 0, 180), 1.0f).Bind([&](glm::vec3 v) { euler = v; });
    Tween::Create(glm::vec4(1, 1, 1, 0), glm::vec4(1, 1, 1, 1), 1.0f)
        .WithEase(Platform::AnimationCurve([](float t) { return t < 0.5f ? 0.0f : 1.0f; }))
        .Bind([&](glm::vec4 v) { colour = v; });

    Step(2, Quarter);
    // Truncating, or rounding halves to even, would give 2.
    EXPECT_EQ(whole, 3); // 2.5 rounds away from zero
    // InQuad at half time is 0.25, so x is 0 + 4 * 0.25 = 1 and y is 10 + 20 * 0.25 = 15.
    EXPECT_EQ(flat, glm::vec2(1, 15));
    EXPECT_EQ(euler, glm::vec3(0, 0, 90));
    // The custom curve jumps to 1 exactly at 0.5, so the alpha is already at its end.
    EXPECT_EQ(colour, glm::vec4(1, 1, 1, 1));
}

TEST_F(TweenTest, ZeroDurationWritesEndValueAtOnce) {
    // Nothing is stepped here: Bind writes the end value and finishes the tween, and the handle
    // can still hand out a completed task.
    TweenHandle handle = Tween::Create(0.0f, 4.0f, 0.0f).Bind([this](float value) { _value = value; });
    EXPECT_FLOAT_EQ(_value, 4);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(handle.ToTask().IsCompletedSuccessfully());
}

TEST_F(TweenTest, InvalidSettingsAreRefused) {
    // The builder calls throw by themselves, before a tween is started.
    EXPECT_THROW(Tween::Create(0.0f, 1.0f, -1.0f), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(Tween::Create(0.0f, 1.0f, 1.0f).WithEase(static_cast<Ease>(40)),
                 Platform::ArgumentOutOfRangeException);
    // Custom is a valid number but needs a curve, hence an exception other than the one for 40.
    EXPECT_THROW(Tween::Create(0.0f, 1.0f, 1.0f).WithEase(Ease::Custom), Platform::ArgumentException);
    EXPECT_THROW(Tween::Create(0.0f, 1.0f, 1.0f).Bind({}), Platform::ArgumentNullException);
    EXPECT_THROW(TweenHandle().ToTask(), Platform::InvalidOperationException);
    // Zero is allowed and pauses the tween; only negative speeds are refused.
    EXPECT_THROW(StartLinear().SetPlaybackSpeed(-1), Platform::ArgumentOutOfRangeException);
}

TEST_F(TweenTest, CancelledTokenEndsTheTaskAsCancelledAndTreatsTheTweenByBehaviour) {
    struct Case {
        CancelBehaviour behaviour;
        float valueAfterCancel;
        bool activeAfterCancel;
        float valueLater;
    };
    // The task ends as cancelled in all three rows; they differ in what happens to the tween.
    // After two steps the value is 5. None lets the tween run on to 10, Cancel freezes it at 5 and
    // Complete jumps to 10.
    const Case cases[] = {
        {CancelBehaviour::None, 5, true, 10},
        {CancelBehaviour::Cancel, 5, false, 5},
        {CancelBehaviour::Complete, 10, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behaviour));
        Platform::CancellationTokenSource source;
        TweenHandle handle = StartLinear();
        Platform::Task<void> task = handle.ToTask(source.Token(), c.behaviour);
        Step(2, Quarter);

        source.Cancel();
        EXPECT_TRUE(task.IsCanceled());
        EXPECT_FLOAT_EQ(_value, c.valueAfterCancel);
        EXPECT_EQ(handle.IsActive(), c.activeAfterCancel);

        // Longer than the half second that is left, so the tween of the None case ends before the
        // next case reuses `_value`.
        Step(4, Quarter);
        EXPECT_FLOAT_EQ(_value, c.valueLater);
        EXPECT_FALSE(handle.IsActive());
    }
}

TEST_F(TweenTest, AlreadyCancelledTokenAppliesBehaviourAtOnce) {
    Platform::CancellationTokenSource source;
    source.Cancel();
    TweenHandle handle = StartLinear();
    EXPECT_TRUE(handle.ToTask(source.Token(), CancelBehaviour::Complete).IsCanceled());
    EXPECT_FLOAT_EQ(_value, 10);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, OtherAwaitersSeeTheTweenEndTheirOwnWay) {
    Platform::CancellationTokenSource source;
    TweenHandle handle = StartLinear();
    Platform::Task<void> cancelled = handle.ToTask(source.Token(), CancelBehaviour::Complete);
    // Two tasks watch the same tween. The token cancels only its own task, while this one sees the
    // tween reach its end through Complete.
    Platform::Task<void> plain = handle.ToTask();
    Step(1, Quarter);
    source.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_TRUE(plain.IsCompletedSuccessfully());
}

TEST_F(TweenTest, HandleCancelStopsAndCompleteJumpsToEnd) {
    TweenHandle stopped = StartLinear();
    Platform::Task<void> stoppedTask = stopped.ToTask();
    Step(1, Quarter);
    stopped.Cancel();
    EXPECT_TRUE(stoppedTask.IsCanceled());
    // One more frame shows that no write follows the cancel.
    Step(1, Quarter);
    EXPECT_FLOAT_EQ(_value, 2.5f);
    // A task requested after the end still reports how the tween ended.
    EXPECT_TRUE(stopped.ToTask().IsCanceled());

    TweenHandle completed = StartLinear();
    Platform::Task<void> completedTask = completed.ToTask();
    completed.Complete();
    EXPECT_FLOAT_EQ(_value, 10);
    EXPECT_TRUE(completedTask.IsCompletedSuccessfully());
    completed.Cancel(); // finished: no effect
    EXPECT_TRUE(completed.ToTask().IsCompletedSuccessfully());
}

TEST_F(TweenTest, PlaybackSpeedZeroPausesAndOtherSpeedsScale) {
    TweenHandle handle = StartLinear();
    Step(1, Quarter);
    handle.SetPlaybackSpeed(0);
    // Two seconds, twice the tween's duration, pass without progress.
    Step(8, Quarter);
    EXPECT_FLOAT_EQ(_value, 2.5f);
    EXPECT_TRUE(handle.IsActive());

    handle.SetPlaybackSpeed(2);
    Step(1, Quarter);
    // A quarter second at double speed adds 5 to the 2.5 reached before.
    EXPECT_FLOAT_EQ(_value, 7.5f);
    EXPECT_FLOAT_EQ(handle.PlaybackSpeed(), 2);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeScaleIsZero) {
    float scaled = -1;
    Tween::Create(0.0f, 10.0f, 1.0f).Bind([&](float value) { scaled = value; });
    StartLinear(Platform::TweenTime::Unscaled);
    Loop().SetTimeScale(0);
    Step(2, Quarter);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(_value, 5);

    Loop().SetTimeScale(0.5f);
    Step(2, Quarter);
    // At half scale the two steps count as 0.25 seconds here, while the unscaled tween gets its
    // remaining half second in full.
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_FLOAT_EQ(_value, 10);
}

TEST_F(TweenTest, TweenBoundToDestroyedObjectStops) {
    Platform::GameObject& window = _scene.CreateGameObject("Window");
    auto& group = window.AddComponent<Platform::CanvasGroup>();
    group.SetAlpha(0);
    int writes = 0;
    // The setter keeps a reference to the component, so a call after its destruction would reach a
    // dead object. BindTo ties the tween to the component's life to prevent that.
    TweenHandle handle = Tween::Create(0.0f, 1.0f, 1.0f).BindTo(group).Bind([&group, &writes](float alpha) {
        group.SetAlpha(alpha);
        ++writes;
    });
    Platform::Task<void> task = handle.ToTask();
    Step(1, Quarter);

    Destroy(window);
    Step(1, Quarter); // still written this frame, gone at its end
    // Counted after the frame in which the object goes away, so just the later frames must be free
    // of writes.
    const int writesBeforeGone = writes;
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(handle.IsActive());
    Step(4, Quarter);
    EXPECT_EQ(writes, writesBeforeGone);

    // A component destroyed on its own stops its tween too.
    Platform::GameObject& other = _scene.CreateGameObject("Other");
    auto& otherGroup = other.AddComponent<Platform::CanvasGroup>();
    TweenHandle otherHandle = Tween::Create(0.0f, 1.0f, 1.0f).BindTo(otherGroup).Bind([&otherGroup](float a) {
        otherGroup.SetAlpha(a);
    });
    // Just the component goes; its game object stays.
    Destroy(otherGroup);
    Step(2, Quarter);
    EXPECT_FALSE(otherHandle.IsActive());
    EXPECT_TRUE(otherHandle.ToTask().IsCanceled());
}

TEST_F(TweenTest, FailingSetterFaultsTheTaskAndIsLogged) {
    Platform::LogCapture log;
    TweenHandle handle = Tween::Create(0.0f, 1.0f, 1.0f).Bind([](float value) {
        // The start value 0 passes, so Bind returns a handle and the failure happens inside a
        // frame. It must end in the task and the log without escaping from Step.
        if (value > 0) {
            throw Platform::InvalidOperationException("setter broke");
        }
    });
    Platform::Task<void> task = handle.ToTask();
    Step(1, Quarter);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(log.Entries().size(), 1u);
}

// Awaits a fade the way a window view does: a named local, then resumes.
Platform::Task<void> FadeIn(TweenHandle handle, Platform::CancellationToken token,
                            std::optional<bool>& cancelled) {
    // Awaiting a cancelled task throws, and the catch turns that into a result, so the coroutine's
    // own task ends successfully either way. `cancelled` stays empty while the fade runs. It is a
    // reference, so the caller's variable must outlive the coroutine.
    try {
        Platform::Task<void> fade = handle.ToTask(token, CancelBehaviour::Cancel);
        co_await fade;
        cancelled = false;
    } catch (const Platform::OperationCanceledException&) {
        cancelled = true;
    }
}

TEST_F(TweenTest, AwaitingCoroutineResumesWhenTheTweenEndsOrIsCancelled) {
    std::optional<bool> finished;
    Platform::Task<void> run = FadeIn(StartLinear(), {}, finished);
    Step(3, Quarter);
    EXPECT_FALSE(finished.has_value());
    Step(1, Quarter);
    // An empty optional does not equal false, so this also proves that the coroutine resumed.
    EXPECT_EQ(finished, false);
    EXPECT_TRUE(run.IsCompletedSuccessfully());

    std::optional<bool> interrupted;
    Platform::CancellationTokenSource source;
    TweenHandle handle = StartLinear();
    Platform::Task<void> second = FadeIn(handle, source.Token(), interrupted);
    Step(1, Quarter);
    source.Cancel();
    // No frame runs in between: the coroutine has resumed by the time Cancel returns.
    EXPECT_EQ(interrupted, true);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FLOAT_EQ(_value, 2.5f);
}

TEST_F(TweenTest, StoppingTheRunnerCancelsRunningTweens) {
    // The optional lets the test destroy this runner midway. The tween is bound to it explicitly,
    // apart from the fixture's runner.
    std::optional<Platform::TweenRunner> runner(std::in_place, Loop());
    TweenHandle handle = Tween::Create(0.0f, 1.0f, 1.0f).Bind([](float) {}, *runner);
    Platform::Task<void> task = handle.ToTask();
    runner.reset();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(handle.IsActive());
}

} // namespace
} // namespace Testing
