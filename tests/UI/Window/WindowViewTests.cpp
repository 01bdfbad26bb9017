/*
 * Tests the fade view and the presenter directly, without the window service: views are
 * instantiated into the scene and stepped frame by frame. A fade's task ends normally whether it
 * finished, was cancelled, was reversed or lost its view, so the tests tell these apart by alpha,
 * active state and raycast blocking. The frame counts go with a fade of 0.33 seconds, about 20
 * frames: 5 to 10 land inside it, 30 lie beyond its end.
 */
#include "WindowFixture.h"

namespace Companion::Testing {
namespace {

using Platform::CancellationTokenSource;
using Platform::Task;

// A view that shows and hides without a canvas group.
class PlainView : public FadeWindowView {};

// Does not call BuildScope, so the scope, service and model of the fixture stay null in these
// tests.
class WindowViewTest : public WindowFixture {
protected:
    TestWindowView& MakeView() {
        Platform::GameObject& object = Platform::Instantiate(BuildFadeView, _scene);
        return *object.GetComponent<TestWindowView>();
    }
    // Requires a view whose group is set, as BuildFadeView does.
    static Platform::CanvasGroup& Group(TestWindowView& view) { return *view.AnimationCanvasGroup(); }
    static bool EndedNormally(const Task<>& task) {
        return task.IsCompleted() && !task.IsFaulted() && !task.IsCanceled();
    }
};

TEST_F(WindowViewTest, FadeViewNeverShownIsTransparent) {
    TestWindowView& view = MakeView();
    EXPECT_EQ(Group(view).Alpha(), 0.0F);
    EXPECT_EQ(view.AnimationDuration(), 0.33F);
    EXPECT_EQ(view.AnimationEase(), Platform::Ease::InOutQuad);
}

// Cancelling puts the activation back to what it was before the fade: inactive for a view that was
// appearing, active for one that was disappearing. The alpha stays where it stopped.
TEST_F(WindowViewTest, CancelledFadeRevertsActivationInBothDirections) {
    struct Case {
        const char* name;
        bool hide;
        bool expectActive;
    };
    for (const Case& test : {Case{"fade-in", false, false}, Case{"fade-out", true, true}}) {
        SCOPED_TRACE(test.name);
        TestWindowView& view = MakeView();
        // A fade-out has to start from a fully shown view, so the show runs to its end first.
        if (test.hide) {
            Task<> show = view.ShowAsync({});
            Step(30);
            ASSERT_TRUE(EndedNormally(show));
        }
        CancellationTokenSource source;
        Task<> fade = test.hide ? view.HideAsync(source.Token()) : view.ShowAsync(source.Token());
        // Eight of about 20 frames are some 0.4 of the way. InOutQuad turns that into 2 * 0.4 *
        // 0.4 = 0.32, so the alpha is near 0.32 when fading in and 0.68 when fading out, well
        // inside the bounds below.
        Step(8);
        EXPECT_FALSE(Group(view).BlocksRaycasts());
        source.Cancel();
        // No frame passes in between: the task ends within Cancel itself.
        ASSERT_TRUE(EndedNormally(fade));
        const float reached = Group(view).Alpha();
        EXPECT_GT(reached, 0.05F);
        EXPECT_LT(reached, 0.95F);
        // Runs past the fade's planned end, to show that no tween goes on changing the alpha.
        Step(30);
        EXPECT_EQ(Group(view).Alpha(), reached);
        EXPECT_EQ(view.GetGameObject().ActiveSelf(), test.expectActive);
        // A cancelled fade-in leaves input on; a cancelled fade-out leaves it off until the next show.
        EXPECT_EQ(Group(view).BlocksRaycasts(), !test.hide);
    }
}

TEST_F(WindowViewTest, HideDuringFadeInReversesFromTheAlphaReached) {
    TestWindowView& view = MakeView();
    Task<> show = view.ShowAsync({});
    Step(10);
    const float reached = Group(view).Alpha();
    ASSERT_GT(reached, 0.2F);
    ASSERT_LT(reached, 0.8F);

    Task<> hide = view.HideAsync({});
    // The interrupted show ends normally, its activation reverted.
    EXPECT_TRUE(EndedNormally(show));
    // One frame after the turn the alpha must lie just below the value reached. A fade-out
    // restarted from 1 would be above it, and a jump to the end would give 0.
    Step();
    EXPECT_LT(Group(view).Alpha(), reached);
    EXPECT_GT(Group(view).Alpha(), 0.0F);
    Step(30);
    EXPECT_TRUE(EndedNormally(hide));
    EXPECT_EQ(Group(view).Alpha(), 0.0F);
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
    EXPECT_FALSE(Group(view).BlocksRaycasts());
}

TEST_F(WindowViewTest, ViewWithoutCanvasGroupSwitchesAtOnce) {
    Platform::GameObject& object =
        Platform::Instantiate([](Platform::GameObject& root) { root.AddComponent<PlainView>(); }, _scene);
    auto& view = *object.GetComponent<PlainView>();
    Task<> hide = view.HideAsync({});
    EXPECT_TRUE(EndedNormally(hide));
    EXPECT_FALSE(object.ActiveSelf());
    Task<> show = view.ShowAsync({});
    EXPECT_TRUE(EndedNormally(show));
    EXPECT_TRUE(object.ActiveSelf());
}

TEST_F(WindowViewTest, DestroyedViewEndsItsOwnFade) {
    TestWindowView& view = MakeView();
    Task<> show = view.ShowAsync({});
    Step(5);
    // From the next frame on the view reference must not be used; only the task is examined.
    Platform::Destroy(view.GetGameObject());
    Step();
    EXPECT_TRUE(EndedNormally(show));
    // Frames beyond the fade's length would expose a tween that still writes to the destroyed
    // view.
    Step(30);
}

TEST_F(WindowViewTest, PresenterDisposalCancelsTheFadeThroughItsToken) {
    auto window = std::make_shared<TestWindow>();
    TestWindowView& view = MakeView();
    TestPresenter presenter(window);
    presenter.BindModel(std::shared_ptr<ITestWindow>(window));
    presenter.BindView(&view);
    presenter.Initialize();
    // The token passed in cannot be cancelled, so the early end of the fade can only come from the
    // presenter's disposal.
    Task<> show = presenter.ShowAsync({});
    Step(5);
    presenter.Dispose();
    EXPECT_TRUE(EndedNormally(show));
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
    EXPECT_EQ(window->Disposals, 1);
    presenter.Dispose();
    EXPECT_EQ(window->Disposals, 1);
}

TEST_F(WindowViewTest, PresenterRefusesMissingOrForeignBindings) {
    auto window = std::make_shared<TestWindow>();
    TestPresenter presenter(window);
    // Compares the parameter's name too, so a null check on some other argument does not pass for
    // the expected one.
    auto expectNull = [](auto operation, const char* parameter) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const Platform::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), parameter);
        }
    };
    expectNull([&] { presenter.BindModel(std::shared_ptr<ITestWindow>()); }, "windowModel");
    expectNull([&] { presenter.BindModel(std::shared_ptr<void>(), Platform::KeyOf<ITestWindow>()); },
               "windowModel");
    expectNull([&] { presenter.BindView(static_cast<TestWindowView*>(nullptr)); }, "windowView");
    expectNull([&] { presenter.BindView(static_cast<IWindowView*>(nullptr)); }, "windowView");

    // Objects of the wrong type are not null, so they must fail as a bad cast instead.
    EXPECT_THROW(presenter.BindModel(std::make_shared<OtherWindow>(), Platform::KeyOf<IOtherWindow>()),
                 Platform::InvalidCastException);
    Platform::GameObject& other =
        Platform::Instantiate([](Platform::GameObject& root) { root.AddComponent<PlainView>(); }, _scene);
    EXPECT_THROW(presenter.BindView(static_cast<IWindowView*>(other.GetComponent<PlainView>())),
                 Platform::InvalidCastException);
    EXPECT_EQ(window->Initializations, 0);
}

} // namespace
} // namespace Companion::Testing
