/*
 * Drives the step view alone, frame by frame, to check when its continue button is locked and
 * released. Make builds a small view with two step texts and the clips the test chooses; GoNext
 * then starts a transition, and Step runs the frames in which fades and clip waits make progress.
 * The tests look at the button, at how the returned task ended and at the captured log. Scene,
 * tween runner and view all run on the fixture's loop, so nothing advances between calls to Step.
 */
#include "Logger/EngineLogger.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Support/PlayerLoopFixture.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowView.h"

#include <gtest/gtest.h>

namespace {

// A step view of two texts; its playlist holds the clips the test gives.
void BuildSteps(Platform::GameObject& root, std::vector<Platform::MediaPlaylistItem> clips) {
    // Parts are collected first and handed over by Setup at the end, once every object they point
    // to exists.
    root.AddComponent<Platform::RectTransform>();
    auto& group = root.AddComponent<Platform::CanvasGroup>();
    Companion::TutorialWindowView::Parts parts;
    Platform::GameObject& button = root.CreateChild("Continue");
    button.AddComponent<Platform::RectTransform>();
    button.AddComponent<Platform::Image>();
    parts.ContinueButton = &button.AddComponent<Platform::Button>();
    parts.ContinueButtonGroup = &button.AddComponent<Platform::CanvasGroup>();
    parts.MediaPlayer = &root.CreateChild("Player").AddComponent<Platform::MediaPlayer>();
    parts.InitialTextGroup = &root.CreateChild("Initial").AddComponent<Platform::CanvasGroup>();
    for (const char* name : {"Step1", "Step2"}) {
        auto& text = root.CreateChild(name).AddComponent<Platform::CanvasGroup>();
        // Step texts start hidden. Their order in the list gives the step number: Step1 serves
        // step 1, and there is none for step 3.
        text.SetAlpha(0);
        parts.StepTextCanvasGroups.push_back(&text);
    }
    // The 0.3 seconds are about 18 frames at 60 a second; the frame counts in the tests depend on
    // this.
    parts.TransitionMotionParameters = {0.3F, Platform::Ease::Linear};
    parts.Clips = std::move(clips);
    auto& view = root.AddComponent<Companion::TutorialWindowView>();
    view.SetAnimationCanvasGroup(&group);
    view.Setup(parts);
}

class TutorialWindowViewTests : public Testing::PlayerLoopFixture {
protected:
    Companion::TutorialWindowView& Make(std::vector<Platform::MediaPlaylistItem> clips) {
        Platform::GameObject& root = Platform::Instantiate(
            [clips](Platform::GameObject& object) { BuildSteps(object, clips); }, _scene);
        auto* view = root.GetComponent<Companion::TutorialWindowView>();
        view->Construct(_logger);
        return *view;
    }

    // Counts entries that contain the text, so the rest of a message may change without breaking a
    // test.
    std::size_t Logged(const std::string& text) const {
        std::size_t count = 0;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            count += entry.Message.find(text) != std::string::npos;
        }
        return count;
    }

    Platform::LogCapture _log;
    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    // A reference into _scenes, so it has to be declared after it.
    Platform::Scene& _scene = _scenes.CreateScene("Steps");
    std::shared_ptr<Companion::EngineLogger> _logger = std::make_shared<Companion::EngineLogger>();
};

// The playlist is empty, so no clip change can ever arrive and only the time limit can end the
// step.
TEST_F(TutorialWindowViewTests, ClipThatNeverComesHoldsTheStepNoLongerThanItsBound) {
    Companion::TutorialWindowView& view = Make({});
    Platform::Task<> step = view.GoNext(1, {});
    EXPECT_FALSE(view.ContinueButton()->Interactable());
    Step(60); // one second: still waiting for the clip
    EXPECT_FALSE(step.IsCompleted());
    // Now 140 frames, about 2.3 seconds: the limit has to lie between this and the first second.
    Step(80);
    ASSERT_TRUE(step.IsCompleted());
    // Running out of time counts as a normal end: no exception, just the one log entry below.
    EXPECT_NO_THROW(step.Result());
    EXPECT_TRUE(view.ContinueButton()->Interactable());
    EXPECT_EQ(Logged("Tutorial clip did not change in time"), 1U);
}

TEST_F(TutorialWindowViewTests, ContinueComesBackWhateverEndedTheTransition) {
    struct Case {
        const char* Name;
        int StepNumber;
        bool Cancel;
    };
    const Case cases[] = {
        {"Finished", 1, false},
        {"Cancelled", 2, true},
        // A step beyond the texts: logged, no index error.
        {"StepWithoutText", 3, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Each case gets a fresh view, while scene and log are shared by all three.
        Companion::TutorialWindowView& view =
            Make({{Platform::MediaLocation::AbsolutePathOrUrl, "/nonexistent/clip.mp4"}});
        Platform::CancellationTokenSource source;
        Platform::Task<> step = view.GoNext(test.StepNumber, source.Token());
        // A step without a text has no fade to wait for.
        EXPECT_EQ(view.ContinueButton()->Interactable(), test.StepNumber > 2);
        if (test.Cancel) {
            // Three frames are 0.05 seconds, well inside the 0.3 second fade, so the cancel hits a
            // running transition.
            Step(3);
            source.Cancel();
        }
        // 40 frames outlast the whole fade, so a transition that is not cancelled has time to
        // finish too.
        Step(40);
        ASSERT_TRUE(step.IsCompleted());
        EXPECT_EQ(step.IsCanceled(), test.Cancel);
        EXPECT_TRUE(view.ContinueButton()->Interactable());
    }
    // The log spans all cases, so a count of 1 also shows that steps 1 and 2 found their texts.
    EXPECT_EQ(Logged("Tutorial step 3 has no text"), 1U);
}

} // namespace
