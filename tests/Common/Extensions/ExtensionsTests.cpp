/*
 * Drives task, animation, time, enum, transform and link helpers and checks what a caller can
 * observe of them. The animation tests share a fixture whose scene object carries the animated
 * component: a helper returns a task, the test steps the player loop by a known number of frames,
 * then reads both the task state and the component. Step counts run past the tween's duration, so
 * end values can be compared exactly where nothing was cancelled. The time, enum and link tests
 * are plain value tables that need no loop.
 */
#include "Common/Extensions/MotionExtension.h"
#include "Common/Extensions/TaskExtension.h"
#include "Common/Extensions/TimeSpanExtension.h"
#include "Common/Extensions/ValueExtensions.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>

namespace Companion {
namespace {

using Platform::CancellationTokenSource;
using Platform::TaskCompletionSource;

// Member order matters here: the scene and object references are bound while the fixture is
// constructed, so the scene manager has to be declared before both. The object is a plain one, and
// each test adds the component it needs.
class ExtensionsTest : public Testing::PlayerLoopFixture {
protected:
    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Test");
    Platform::GameObject& _object = _scene.CreateGameObject("Target");
};

// Three tasks are handed over while still pending and are then settled through their sources, so
// the outcome arrives after the helper has returned. A cancelled task and a successful one must
// leave the log untouched, while a failed one must leave exactly one error.
TEST_F(ExtensionsTest, ForgottenTaskLogsOnlyFailuresOtherThanCancellation) {
    auto logger = std::make_shared<EngineLogger>();
    Platform::LogCapture capture;
    TaskCompletionSource<int> cancelled;
    TaskCompletionSource<> failed;
    TaskCompletionSource<> succeeded;
    TaskExtension::ForgetIgnoreOperationCancelledException(cancelled.Task(), logger, "cancelled work");
    TaskExtension::ForgetIgnoreOperationCancelledException(failed.Task(), logger, "failed work", &_object);
    TaskExtension::ForgetIgnoreOperationCancelledException(succeeded.Task(), logger, "done work");

    cancelled.TrySetCanceled();
    succeeded.TrySetResult();
    // Checked before the failure is raised, so that an entry written for cancellation or success
    // cannot be mistaken for the expected error.
    EXPECT_TRUE(capture.Entries().empty());

    failed.TrySetException(std::make_exception_ptr(Platform::InvalidOperationException("broken")));
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].Type, Platform::LogType::Error);
    // The bracketed prefix is the type of the context object and not its name, since the object
    // was created as "Target". The exception's own text has to appear in the same entry.
    EXPECT_NE(entries[0].Message.find("[GameObject]: failed work"), std::string::npos);
    EXPECT_NE(entries[0].Message.find("broken"), std::string::npos);
    EXPECT_EQ(entries[0].Context, &_object);
}

// Each row pairs a cancel behaviour with the alpha and task state it must end in. Cancelling
// halfway freezes alpha at 0.5 under Cancel and jumps it to 1 under Complete. Under None the tween
// runs on to 1, although the task still counts as cancelled.
TEST_F(ExtensionsTest, OpacityTweenEndsOrStopsAsTheCancelBehaviourSays) {
    struct Case {
        Platform::CancelBehaviour behaviour;
        bool cancelHalfway;
        float expectedAlpha;
        bool expectCancelled;
    };
    const MotionParameters parameters{1.0F, Platform::Ease::Linear};
    for (const Case& test : {Case{Platform::CancelBehaviour::Cancel, false, 1.0F, false},
                             Case{Platform::CancelBehaviour::Cancel, true, 0.5F, true},
                             Case{Platform::CancelBehaviour::Complete, true, 1.0F, true},
                             Case{Platform::CancelBehaviour::None, true, 1.0F, true}}) {
        SCOPED_TRACE(static_cast<int>(test.behaviour));
        auto& group = _object.AddComponent<Platform::CanvasGroup>();
        CancellationTokenSource source;
        Platform::Task<> fade =
            MotionExtension::CreateOpacityTask(group, 0.0F, 1.0F, parameters, test.behaviour, source.Token());
        // The start value must already be applied when the call returns, before any frame has run.
        EXPECT_EQ(group.Alpha(), 0.0F);
        // Thirty frames of 1/60 s make 0.5 s of a 1 s linear tween, so alpha is near 0.5 when the
        // token is cancelled.
        Step(30, 1.0 / 60);
        if (test.cancelHalfway) {
            source.Cancel();
        }
        // Forty more frames bring the total to about 1.17 s, past the tween's end. An animation
        // that was not stopped has therefore finished by the time alpha is read.
        Step(40, 1.0 / 60);
        // The tolerance is slightly more than one frame of progress, 1/60 or about 0.017, so
        // stopping a frame early or late still passes.
        EXPECT_NEAR(group.Alpha(), test.expectedAlpha, 0.02F);
        EXPECT_TRUE(fade.IsCompleted());
        EXPECT_EQ(fade.IsCanceled(), test.expectCancelled);
        Platform::Destroy(group);
        // Gives the destruction a frame to take effect before the next row adds another
        // CanvasGroup to the same object.
        Step();
    }
}

// Three animations run side by side on one RectTransform, each writing a different property. Forty
// frames are about 0.67 s against durations of 0.5 s, and exact equality requires the last write
// to be the end value itself.
TEST_F(ExtensionsTest, TransformAnimationsWriteTheirValue) {
    auto& rect = _object.AddComponent<Platform::RectTransform>();
    const MotionParameters parameters{0.5F, Platform::Ease::InOutQuad};
    Platform::Task<> move =
        MotionExtension::CreateAnchoredPositionAnimation(rect, {0, 0}, {10, 20}, parameters);
    Platform::Task<> size = MotionExtension::CreateSizeDeltaAnimation(rect, {1, 1}, {5, 6}, parameters);
    Platform::Task<> turn =
        MotionExtension::CreateRotationAnimation(rect, {0, 0, 0}, {0, 0, -359}, 0.5F, Platform::Ease::Linear);
    Step(40, 1.0 / 60);
    EXPECT_TRUE(move.IsCompleted() && size.IsCompleted() && turn.IsCompleted());
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(10, 20));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(5, 6));
    // The angle must read back as -359 and not as the equivalent 1 degree, so a full turn
    // backwards keeps its direction.
    EXPECT_EQ(rect.LocalEulerAngles(), glm::vec3(0, 0, -359));
}

// RectOffset is filled in the order left, right, top, bottom, so the group starts with a bottom of
// 4. Animating the bottom from 0 to 40 must leave 1, 2 and 3 on the other sides.
TEST_F(ExtensionsTest, PaddingAnimationMovesOneSideAndRefusesNone) {
    auto& group = _object.AddComponent<Platform::HorizontalLayoutGroup>();
    group.SetPadding(Platform::RectOffset{1, 2, 3, 4});
    const MotionParameters parameters{0.25F, Platform::Ease::Linear};
    // The refusal is thrown by the call itself and does not come through a returned task, so no
    // frame has to run before it is seen.
    EXPECT_THROW(MotionExtension::CreatePaddingAnimation(group, 0, 40, EDirection::None, parameters),
                 Platform::InvalidOperationException);
    EXPECT_EQ(group.Padding().Top, 3);

    Platform::Task<> pad =
        MotionExtension::CreatePaddingAnimation(group, 0, 40, EDirection::Bottom, parameters);
    Step(20, 1.0 / 60);
    EXPECT_TRUE(pad.IsCompleted());
    const Platform::RectOffset sides = group.Padding();
    EXPECT_EQ(sides.Bottom, 40);
    EXPECT_EQ(sides.Left, 1);
    EXPECT_EQ(sides.Right, 2);
    EXPECT_EQ(sides.Top, 3);
}

// Fading must change alpha alone and keep the red, green and blue values. The second half animates
// all four components, starting from its own given colour and not from the faded one left behind.
TEST_F(ExtensionsTest, ImageOpacityKeepsItsColourComponents) {
    auto& tint = _object.AddComponent<Platform::Image>();
    tint.SetColor({0.2F, 0.4F, 0.6F, 1.0F});
    const MotionParameters parameters{0.25F, Platform::Ease::OutSine};
    Platform::Task<> fade = MotionExtension::CreateOpacityTask(tint, 1.0F, 0.0F, parameters);
    Step(20, 1.0 / 60);
    EXPECT_TRUE(fade.IsCompleted());
    EXPECT_EQ(tint.GetColor(), Platform::Color(0.2F, 0.4F, 0.6F, 0.0F));

    Platform::Task<> colour = MotionExtension::CreateGraphicColorAnimation(tint, {0, 0, 0, 1}, {1, 1, 1, 1},
                                                                           Platform::Ease::Linear, 0.25F);
    Step(20, 1.0 / 60);
    EXPECT_TRUE(colour.IsCompleted());
    EXPECT_EQ(tint.GetColor(), Platform::Color(1, 1, 1, 1));
}

// From one day upwards the text gives whole days and drops the rest, so 27 hours becomes "1 days"
// with a fixed plural. One second less than a day still shows as clock time. Negative spans, even
// of several days, read as zero.
TEST(TimeSpanExtensionTest, ShowsDaysOrClockTime) {
    using Platform::TimeSpan;
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan::FromHours(27), "1 days"},
        {TimeSpan::FromSeconds(23 * 3600 + 59 * 60 + 59), "23:59:59"},
        {TimeSpan::FromMinutes(5), "00:05:00"},
        {TimeSpan(0), "00:00:00"},
        {TimeSpan::FromMinutes(-5), "00:00:00"},
        {TimeSpan::FromDays(-3), "00:00:00"},
    };
    for (const auto& [span, text] : cases) {
        EXPECT_EQ(TimeSpanExtension::HigherTimeToString(span), text);
    }
}

TEST(EnumExtensionTest, NamesTheManagerStatusAndRefusesOtherValues) {
    EXPECT_EQ(EnumExtension::ToStringExtension(ENetworkStatus::Online), "Онлайн");
    EXPECT_EQ(EnumExtension::ToStringExtension(ENetworkStatus::Offline), "Оффлайн");
    EXPECT_THROW((void)EnumExtension::ToStringExtension(ENetworkStatus::None),
                 Platform::InvalidEnumArgumentException);
    // A cast can put any number into the enum, so the refusal has to happen at run time; an
    // unknown number is treated like None and gets no default text.
    EXPECT_THROW((void)EnumExtension::ToStringExtension(static_cast<ENetworkStatus>(7)),
                 Platform::InvalidEnumArgumentException);
}

TEST_F(ExtensionsTest, AsRectTransformKeepsRectanglesAndRefusesMissingTransforms) {
    // A live transform that is not a rectangle gives null, whereas a missing or destroyed one
    // throws.
    EXPECT_EQ(TransformExtension::AsRectTransform(&_object.GetTransform()), nullptr);

    Platform::GameObject& panel = _scene.CreateGameObject("Panel");
    // Adding the RectTransform changes what GetTransform returns for the panel, which is why the
    // next check expects the same address.
    auto& rect = panel.AddComponent<Platform::RectTransform>();
    EXPECT_EQ(TransformExtension::AsRectTransform(&panel.GetTransform()).Get(), &rect);

    // The reference is taken while the panel is alive, then outlives it. After the step it must be
    // refused just like a plain null.
    Platform::Ref<Platform::Transform> gone(&panel.GetTransform());
    Platform::Destroy(panel);
    Step();
    EXPECT_THROW((void)TransformExtension::AsRectTransform(gone), Platform::ArgumentNullException);
    EXPECT_THROW((void)TransformExtension::AsRectTransform(nullptr), Platform::ArgumentNullException);
}

} // namespace
} // namespace Companion

namespace Companion {
namespace {

// A link passes when it has a web scheme, in either letter case, and a host. Relative paths, other
// schemes, an empty host, and a space or line break inside the text are refused.
TEST(LinkExtensionTest, AcceptsOnlyAbsoluteWebAddresses) {
    struct Case {
        const char* Url;
        bool Accepted;
    };
    // The list type is spelled out because a nested braced list gives the loop no type to deduce.
    for (const Case& item : std::initializer_list<Case>{
             {"https://casino.example/play", true},
             {"HTTP://casino.example", true},
             {"http://127.0.0.1:8080/rules?x=1", true},
             {"", false},
             {"casino.example/play", false},
             {"/relative/path", false},
             {"javascript:alert(1)", false},
             {"file:///etc/passwd", false},
             {"ftp://casino.example", false},
             {"https://", false},
             {"https:///path", false},
             {"https://casino.example/a b", false},
             {"https://casino.example/\n", false},
         }) {
        EXPECT_EQ(LinkExtension::IsWebLink(item.Url), item.Accepted) << item.Url;
    }
}

} // namespace
} // namespace Companion
