/*
 * Pins down how the window service opens, closes, binds and unbinds windows, judged by task
 * states, events, log texts, child counts and the model's counters. Tests on WindowServiceTest
 * start with a built scope, while those on WindowFixture set up their own container or service. An
 * opening passes through loading, presenter set-up and fade-in, and tests step a few frames to
 * catch it at one of these stages before they cancel, unbind or close. After a release they step
 * once more before counting views, which gives the object a frame to leave the scene.
 */
#include "UI/Window/WindowServiceExtensions.h"
#include "WindowFixture.h"

namespace Companion::Testing {
namespace {

using Platform::CancellationTokenSource;
using Platform::KeyOf;
using Platform::Task;

// The scope is built in the constructor, so the binding messages are already captured when a test
// body starts.
class WindowServiceTest : public WindowFixture {
protected:
    WindowServiceTest() { BuildScope(); }

    // Looks at the last child only, so of two views it picks the one further back in the list. An
    // empty root gives null, so check ViewCount before using the result.
    TestWindowView* OpenView() const {
        return _uiRoot.ChildCount() == 0
                   ? nullptr
                   : _uiRoot.GetChild(_uiRoot.ChildCount() - 1).GetComponent<TestWindowView>();
    }
};

TEST_F(WindowServiceTest, OpensShowsAndClosesWithTheirMessages) {
    std::vector<const Platform::TypeKey*> opened;
    std::vector<const Platform::TypeKey*> closed;
    // The handlers hold the vectors by reference. The connections are declared after them and
    // therefore end first.
    auto openedConnection =
        _service->Opened().Add([&](const Platform::TypeKey* type) { opened.push_back(type); });
    auto closedConnection =
        _service->Closed().Add([&](const Platform::TypeKey* type) { closed.push_back(type); });
    EXPECT_TRUE(Logged("Successfully bound window 'ITestWindow'"));
    EXPECT_TRUE(Logged("Successfully bound window 'IOtherWindow'"));

    Task<std::shared_ptr<ITestWindow>> open = _service->OpenAsync<ITestWindow>();
    // A request alone does not make the window open; that takes the arrival of its view.
    EXPECT_FALSE(_service->IsOpen<ITestWindow>());
    // Two frames bring the view in but cannot finish the fade: 0.33 seconds are about 20 frames at
    // 60 a second.
    Step(2);
    // Recorded while it still fades in.
    ASSERT_EQ(ViewCount(), 1U);
    EXPECT_TRUE(_service->IsOpen<ITestWindow>());
    EXPECT_FALSE(open.IsCompleted());
    EXPECT_LT(OpenView()->AnimationCanvasGroup()->Alpha(), 1.0F);
    Finish(open);
    EXPECT_EQ(open.Result(), _model);
    EXPECT_EQ(OpenView()->AnimationCanvasGroup()->Alpha(), 1.0F);
    EXPECT_TRUE(OpenView()->AnimationCanvasGroup()->BlocksRaycasts());
    EXPECT_EQ(_model->Initializations, 1);
    // Comparing the whole vector also rules out a second event for the same opening.
    EXPECT_EQ(opened, std::vector<const Platform::TypeKey*>{KeyOf<ITestWindow>()});
    EXPECT_TRUE(Logged("Successfully opened window 'ITestWindow'"));

    Task<> close = _service->CloseAsync<ITestWindow>();
    // The window leaves the open ones as soon as the close is requested, before the fade-out has
    // run.
    EXPECT_FALSE(_service->IsOpen<ITestWindow>());
    Finish(close);
    EXPECT_FALSE(close.IsFaulted());
    EXPECT_EQ(_model->AfterHides, 1);
    EXPECT_EQ(_model->Disposals, 1);
    EXPECT_EQ(closed, std::vector<const Platform::TypeKey*>{KeyOf<ITestWindow>()});
    EXPECT_TRUE(Logged("Successfully closed window 'ITestWindow'"));
    Step();
    EXPECT_EQ(ViewCount(), 0U);
}

TEST_F(WindowServiceTest, OpensAlreadyOpenWindowWithoutSecondView) {
    Task<std::shared_ptr<ITestWindow>> first = _service->OpenAsync<ITestWindow>();
    Finish(first);
    int openedCount = 0;
    auto connection = _service->Opened().Add([&](const Platform::TypeKey*) { ++openedCount; });
    // Drops the messages of the first opening, so the check for silence below covers the second
    // call alone.
    _capture.Clear();

    Task<std::shared_ptr<ITestWindow>> second = _service->OpenAsync<ITestWindow>();
    // No frame was stepped since the call: opening an open window ends within the call.
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result(), first.Result());
    // Leaves time for a second view to arrive, if one had been requested, before the views are
    // counted.
    Step(3);
    EXPECT_EQ(ViewCount(), 1U);
    EXPECT_EQ(openedCount, 0);
    EXPECT_TRUE(Messages().empty());
}

// Refusals come in two forms. The asynchronous calls return a task that is already faulted, while
// Bind and Unbind throw from the call.
TEST_F(WindowServiceTest, RefusesWithItsMessages) {
    Task<std::shared_ptr<IUnboundWindow>> unbound = _service->OpenAsync<IUnboundWindow>();
    ASSERT_TRUE(unbound.IsFaulted());
    EXPECT_EQ(FailureOf(unbound), "Binding for IUnboundWindow not found");

    Task<> notOpen = _service->CloseAsync<ITestWindow>();
    ASSERT_TRUE(notOpen.IsFaulted());
    EXPECT_EQ(FailureOf(notOpen), "Failed to close window 'ITestWindow'. Not found in active windows");

    try {
        _service->Bind<ITestWindow, TestPresenter, TestWindowView>();
        ADD_FAILURE() << "bound twice";
    } catch (const Platform::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Window 'ITestWindow' already bound");
    }
    try {
        // A type never bound is an error here, whereas unbinding a type for the second time passes
        // quietly, as the unbind test shows.
        _service->Unbind<IUnboundWindow>();
        ADD_FAILURE() << "unbound a type never bound";
    } catch (const Platform::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Window 'IUnboundWindow' is not bound");
    }
    // The first binding still serves.
    Task<std::shared_ptr<ITestWindow>> open = _service->OpenAsync<ITestWindow>();
    Finish(open);
    EXPECT_FALSE(open.IsFaulted());
}

// The object is created first and only then found to lack its component, so the failed opening has
// to take it away again. Type and key read alike in the message because the view's class name
// serves as its key.
TEST_F(WindowServiceTest, ViewWithoutItsComponentIsReleasedAndOpeningFails) {
    Task<std::shared_ptr<IOtherWindow>> open = _service->OpenAsync<IOtherWindow>();
    Finish(open);
    ASSERT_TRUE(open.IsFaulted());
    EXPECT_EQ(FailureOf(open),
              "Cannot find component of type 'MissingComponentView' for key 'MissingComponentView'");
    EXPECT_FALSE(_service->IsOpen<IOtherWindow>());
    Step();
    EXPECT_EQ(ViewCount(), 0U);
}

TEST_F(WindowServiceTest, OverlappingOpeningsShareTheOneUnderWay) {
    Task<std::shared_ptr<ITestWindow>> first = _service->OpenAsync<ITestWindow>();
    ASSERT_FALSE(first.IsCompleted());
    // Comes while the first opening still loads. One initialisation and no disposal prove that it
    // joined that opening, rather than making a second presenter and dropping it.
    Task<std::shared_ptr<ITestWindow>> second = _service->OpenAsync<ITestWindow>();
    Finish(first);
    Finish(second);
    EXPECT_FALSE(first.IsFaulted());
    EXPECT_FALSE(second.IsFaulted());
    EXPECT_EQ(second.Result(), first.Result());
    EXPECT_TRUE(_service->IsOpen<ITestWindow>());
    EXPECT_EQ(_model->Initializations, 1);
    EXPECT_EQ(_model->Disposals, 0);
    Step();
    EXPECT_EQ(ViewCount(), 1U);

    // Once it has ended, an opening of a closed window starts anew.
    Task<> closing = _service->CloseAsync<ITestWindow>();
    Finish(closing);
    Task<std::shared_ptr<ITestWindow>> third = _service->OpenAsync<ITestWindow>();
    Finish(third);
    EXPECT_FALSE(third.IsFaulted());
    // One initialisation from the shared opening and one from this new one.
    EXPECT_EQ(_model->Initializations, 2);
}

// Each pass breaks one opening, checks that its remains are gone, then opens and closes the window
// normally. That retry proves the failure did not block the binding, and leaves the root empty for
// the next pass.
TEST_F(WindowServiceTest, FailedOrCancelledOpeningLeavesNothingBehind) {
    enum class Failure {
        CancelWhileLoading,
        CancelAlreadyRequested,
        InitializeThrows,
        CancelDuringShowObserved
    };
    for (Failure failure : {Failure::CancelWhileLoading, Failure::CancelAlreadyRequested,
                            Failure::InitializeThrows, Failure::CancelDuringShowObserved}) {
        SCOPED_TRACE(static_cast<int>(failure));
        _model->FailInitialize = failure == Failure::InitializeThrows;
        _model->AfterShowObservesToken = failure == Failure::CancelDuringShowObserved;
        // The count is taken anew in each pass because the retry's close disposes a presenter too:
        // the first pass goes from 0 to 1 and on to 2, so the second must expect 3.
        const int disposals = _model->Disposals;
        CancellationTokenSource source;
        if (failure == Failure::CancelAlreadyRequested) {
            source.Cancel();
        }
        Task<std::shared_ptr<ITestWindow>> open = _service->OpenAsync<ITestWindow>(source.Token());
        if (failure == Failure::CancelWhileLoading) {
            // The opening has been requested but no frame has run, so the view is still to come.
            source.Cancel();
        }
        if (failure == Failure::CancelDuringShowObserved) {
            // Five frames are enough for the view to arrive and the window to be recorded, but
            // leave the fade unfinished. The cancelled token is then met by AfterShowAsync, which
            // throws and undoes an opening already recorded.
            Step(5);
            ASSERT_TRUE(_service->IsOpen<ITestWindow>());
            source.Cancel();
        }
        Finish(open);
        // Only a throwing Initialize faults the task; the three cancellations have to end it as
        // cancelled.
        EXPECT_TRUE(failure == Failure::InitializeThrows ? open.IsFaulted() : open.IsCanceled());
        // The view the asset system still delivers is released as well.
        Step(3);
        EXPECT_FALSE(_service->IsOpen<ITestWindow>());
        EXPECT_EQ(ViewCount(), 0U);
        // Holds even for a token cancelled beforehand: the presenter is disposed exactly once,
        // whether or not a view ever reached it.
        EXPECT_EQ(_model->Disposals, disposals + 1);

        // The model is shared with the retry, which would fail as well if the flags stayed set.
        _model->FailInitialize = false;
        _model->AfterShowObservesToken = false;
        Task<std::shared_ptr<ITestWindow>> retry = _service->OpenAsync<ITestWindow>();
        Finish(retry);
        EXPECT_FALSE(retry.IsFaulted());
        EXPECT_EQ(ViewCount(), 1U);
        Task<> close = _service->CloseAsync<ITestWindow>();
        Finish(close);
        Step();
    }
}

// The counterpart of the observed cancellation above. With AfterShowObservesToken left false
// nothing throws after the fade, so cancelling merely cuts the fade short and the window stays
// open.
TEST_F(WindowServiceTest, CancelledFadeDoesNotFailTheOpening) {
    CancellationTokenSource source;
    Task<std::shared_ptr<ITestWindow>> open = _service->OpenAsync<ITestWindow>(source.Token());
    Step(5);
    source.Cancel();
    Finish(open);
    EXPECT_FALSE(open.IsFaulted() || open.IsCanceled());
    EXPECT_TRUE(_service->IsOpen<ITestWindow>());
}

// Unbinding drops an open window without the closing steps: the presenter is disposed, but no
// AfterHideAsync runs and no Closed event is raised.
TEST_F(WindowServiceTest, UnbindReleasesAtOnceAndOnlyOnce) {
    Task<std::shared_ptr<ITestWindow>> open = _service->OpenAsync<ITestWindow>();
    Finish(open);
    int closedCount = 0;
    auto connection = _service->Closed().Add([&](const Platform::TypeKey*) { ++closedCount; });

    _service->Unbind<ITestWindow>();
    EXPECT_FALSE(_service->IsOpen<ITestWindow>());
    EXPECT_EQ(_model->Disposals, 1);
    EXPECT_EQ(_model->AfterHides, 0);
    EXPECT_EQ(closedCount, 0);
    EXPECT_TRUE(Logged("Successfully unbound window 'ITestWindow'"));
    Step();
    EXPECT_EQ(ViewCount(), 0U);

    // Repeating it does not throw. Afterwards the type is refused like one that has no binding,
    // until it is bound again.
    _service->Unbind<ITestWindow>();
    Task<std::shared_ptr<ITestWindow>> unbound = _service->OpenAsync<ITestWindow>();
    EXPECT_EQ(FailureOf(unbound), "Binding for ITestWindow not found");
    // Bound again, it opens again.
    _service->Bind<ITestWindow, TestPresenter, TestWindowView>();
    Task<std::shared_ptr<ITestWindow>> reopen = _service->OpenAsync<ITestWindow>();
    Finish(reopen);
    EXPECT_FALSE(reopen.IsFaulted());
}

// Unbinding must also reach an opening that has not been recorded as open yet. The waiting caller
// gets an error that names the reason, instead of a window without a binding.
TEST_F(WindowServiceTest, UnbindWhileTheViewLoadsFailsTheOpeningAndLeavesNothingBehind) {
    Task<std::shared_ptr<ITestWindow>> open = _service->OpenAsync<ITestWindow>();
    ASSERT_FALSE(open.IsCompleted()) << "the view is still loading";
    _service->Unbind<ITestWindow>();
    Finish(open);

    EXPECT_EQ(FailureOf(open), "Window 'ITestWindow' was unbound while it was opening");
    EXPECT_FALSE(_service->IsOpen<ITestWindow>());
    EXPECT_EQ(_model->Disposals, 1) << "its presenter is disposed";
    Step();
    EXPECT_EQ(ViewCount(), 0U) << "its view is released";
    // Disposed by hand to see that the scope's own clean-up does not dispose the presenter a
    // second time. The reset below keeps the fixture's destructor from repeating it.
    _scope->Dispose();
    EXPECT_EQ(_model->Disposals, 1) << "and only once";
    _scope.reset();
}

TEST_F(WindowServiceTest, DisposingTheScopeUnbindsEveryWindowOnce) {
    Task<std::shared_ptr<ITestWindow>> open = _service->OpenAsync<ITestWindow>();
    Finish(open);
    // The registration's callbacks and the service's own Dispose both unbind.
    EXPECT_NO_THROW(_scope->Dispose());
    EXPECT_EQ(_model->Disposals, 1);
    // The fixture still holds the service, so it can be disposed again after its scope; the repeat
    // has to be harmless.
    EXPECT_NO_THROW(std::dynamic_pointer_cast<Platform::IDisposable>(_service)->Dispose());
    Step();
    EXPECT_EQ(ViewCount(), 0U);
    _scope.reset();
}

TEST_F(WindowServiceTest, ClosingWindowWhoseViewIsGoneOnlyDisposesThePresenter) {
    Task<std::shared_ptr<ITestWindow>> open = _service->OpenAsync<ITestWindow>();
    Finish(open);
    // Removes the view without telling the service, which still lists the window as open. Closing
    // must then manage without a fade, yet dispose the presenter and raise Closed as usual.
    Platform::Destroy(_uiRoot.GetChild(0));
    Step();
    int closedCount = 0;
    auto connection = _service->Closed().Add([&](const Platform::TypeKey*) { ++closedCount; });

    Task<> close = _service->CloseAsync<ITestWindow>();
    Finish(close);
    EXPECT_FALSE(close.IsFaulted());
    EXPECT_EQ(_model->Disposals, 1);
    EXPECT_EQ(closedCount, 1);
}

// Since a close takes the window off the open ones at once, the new opening neither waits for the
// old view nor reuses it. After three frames the new view has arrived while the old one, with a
// fade of about 20 frames, is still there, hence two children.
TEST_F(WindowServiceTest, ReopensWhileThePreviousViewFadesOut) {
    Task<std::shared_ptr<ITestWindow>> open = _service->OpenAsync<ITestWindow>();
    Finish(open);
    Task<> close = _service->CloseAsync<ITestWindow>();
    Task<std::shared_ptr<ITestWindow>> reopen = _service->OpenAsync<ITestWindow>();
    Step(3);
    EXPECT_EQ(ViewCount(), 2U);
    Finish(close);
    Finish(reopen);
    Step();
    EXPECT_EQ(ViewCount(), 1U);
    EXPECT_TRUE(_service->IsOpen<ITestWindow>());
}

TEST_F(WindowServiceTest, OpensUnderTheGivenParent) {
    Platform::GameObject& overlay = _uiRoot.CreateChild("OverlayRoot");
    Task<std::shared_ptr<ITestWindow>> open =
        _service->OpenAsync<ITestWindow>(&overlay.GetTransform(), false);
    Finish(open);
    // The view sits below the overlay, so ViewCount, which sees direct children of the root only,
    // would count the overlay instead.
    EXPECT_EQ(overlay.ChildCount(), 1U);

    Task<> close = WindowServiceExtensions::SetActiveAsync<ITestWindow>(_service.get(), false);
    // The first call has already taken the window off the open ones, so this one has nothing to
    // wait for.
    Task<> already = WindowServiceExtensions::SetActiveAsync<ITestWindow>(_service.get(), false);
    EXPECT_TRUE(already.IsCompleted());
    Finish(close);
    EXPECT_FALSE(_service->IsOpen<ITestWindow>());
    // A null service is refused by a throw from the call, not through the returned task.
    EXPECT_THROW(WindowServiceExtensions::SetActiveAsync<ITestWindow>(nullptr, true),
                 Platform::ArgumentNullException);
}

// The cases fix the order of the checks: with everything null the scope is named first, with a
// scope the provider, and with both the logger.
TEST_F(WindowFixture, WindowServiceRefusesMissingDependenciesInOrder) {
    auto scope = Platform::ContainerBuilder().Build();
    struct Case {
        std::shared_ptr<Platform::IObjectResolver> scope;
        std::shared_ptr<IAssetsProvider> provider;
        std::shared_ptr<ILogger> logger;
        const char* parameter;
    };
    for (const Case& test :
         {Case{nullptr, nullptr, nullptr, "parentScope"}, Case{scope, nullptr, nullptr, "assetsProvider"},
          Case{scope, _provider, nullptr, "logger"}}) {
        try {
            WindowService service(test.scope, test.provider, test.logger);
            ADD_FAILURE() << "built without " << test.parameter;
        } catch (const Platform::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), test.parameter);
        }
    }
    // This scope is local and not stored in the fixture, whose destructor therefore does not
    // dispose it.
    scope->Dispose();
}

} // namespace
} // namespace Companion::Testing

namespace Companion::Testing {
namespace {

// An entry-point window: its model exists from the scope's start.
class IGreeting {
public:
    virtual ~IGreeting() = default;
};
// Initialize is called by the container here, not by a presenter; the flag shows that it ran
// before the window was first opened.
class Greeting : public IGreeting, public Platform::IInitializable {
public:
    void Initialize() override { Initialized = true; }
    bool Initialized = false;
};
class GreetingView : public FadeWindowView {};
class GreetingPresenter : public WindowPresenter<Greeting, GreetingView> {};

TEST_F(WindowFixture, EntryPointWindowAndParentFactoryRegistrations) {
    // The view has no canvas group, so showing it involves no fade.
    _catalogue.RegisterView<GreetingView>(
        [](Platform::GameObject& root) { root.AddComponent<GreetingView>(); });
    Platform::GameObject& windowRoot = _uiRoot.CreateChild("TopWindowRoot");
    Platform::ContainerBuilder builder;
    builder.RegisterInstance<ILogger>(_logger);
    builder.RegisterInstance<IAssetsProvider>(_provider);
    ContainerWindowExtensions::RegisterEntryPointWindow<Greeting, GreetingPresenter, GreetingView>(
        &builder, [](Platform::IObjectResolver&) { return std::make_shared<Greeting>(); },
        [](Platform::IObjectResolver&) { return std::make_shared<GreetingPresenter>(); });
    // Here the parent comes from a factory instead of a fixed transform. The lambda keeps a
    // reference to windowRoot, which belongs to the scene.
    ContainerWindowExtensions::RegisterWindowService(
        &builder, [&windowRoot](Platform::IObjectResolver&) { return &windowRoot.GetTransform(); });
    // Stored in the fixture's member so that its destructor disposes it.
    _scope = builder.Build();
    auto greeting = _scope->Resolve<Greeting>();
    EXPECT_TRUE(greeting->Initialized);

    auto service = _scope->Resolve<IWindowService>();
    Task<std::shared_ptr<Greeting>> open = service->OpenAsync<Greeting>();
    Finish(open);
    EXPECT_EQ(open.Result(), greeting);
    EXPECT_EQ(windowRoot.ChildCount(), 1U);
    EXPECT_THROW(ContainerWindowExtensions::RegisterWindowService(nullptr, nullptr),
                 Platform::ArgumentNullException);
}

} // namespace
} // namespace Companion::Testing
