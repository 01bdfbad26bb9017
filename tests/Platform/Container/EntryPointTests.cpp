/*
 * Builds and disposes scopes and checks what they do by themselves at both ends. Build makes the
 * entry points, calls Initialize on them and then StartAsync; disposal cancels the start token,
 * runs the dispose callbacks and disposes the objects in reverse order of creation. The services
 * write their steps to a shared journal, whose lines the tests compare with the expected order.
 * Other tests make Initialize or Dispose throw, or register an entry point with a lifetime that
 * Build refuses.
 */
#include "Platform/Async/Forget.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/IAsyncStartable.h"
#include "Platform/Container/LifetimeScope.h"
#include "TestServices.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Platform::ContainerTesting {
namespace {

using Lines = std::vector<std::string>;

// Starts a loop that runs until its token is cancelled, like Application.
class LoopingService : public IAsyncStartable, public IDisposable {
public:
    LoopingService(std::shared_ptr<Journal> journal, std::string name)
        : _journal(std::move(journal)), _name(std::move(name)) {
        // Written during construction, so the journal shows the order in which the container
        // creates its objects.
        _journal->Write("make " + _name);
    }

    Task<> StartAsync(CancellationToken cancellationToken) override {
        Token = cancellationToken;
        // Run is static and gets copies, so the coroutine never touches this object and does not
        // depend on how long it lives.
        return Run(_journal, _name, cancellationToken);
    }
    void Dispose() override { _journal->Write("dispose " + _name); }

    // Kept public so that a test can compare it with the scope's StartToken and see when it is
    // cancelled.
    CancellationToken Token;

private:
    static Task<> Run(std::shared_ptr<Journal> journal, std::string name,
                      CancellationToken cancellationToken) {
        journal->Write("start " + name);
        TaskCompletionSource<> stopped;
        // The callback's copy of stopped completes the same task that the coroutine waits for. The
        // registration is a local, so it stays in the coroutine frame for as long as the wait
        // lasts.
        const CancellationTokenRegistration registration =
            cancellationToken.Register([stopped]() mutable { stopped.TrySetCanceled(); });
        Task<> waiting = stopped.Task();
        try {
            // Cancellation arrives here as an exception. Catching it lets the loop write its stop
            // line and end normally instead of as a cancelled task.
            co_await waiting;
        } catch (const OperationCanceledException&) {
            journal->Write("stop " + name);
        }
    }

    std::shared_ptr<Journal> _journal;
    std::string _name;
};

// Goes through both phases, Initialize and StartAsync. Its need for IPreferences makes the
// container create the preferences first, although the main test registers them later.
class Application final : public LoopingService, public IInitializable {
public:
    using Inject = Dependencies<Journal, IPreferences>;
    // The base gets a copy of journal because its own pointer is private. The base is built first,
    // so the move into this class's member comes after that copy.
    Application(std::shared_ptr<Journal> journal, std::shared_ptr<IPreferences> preferences)
        : LoopingService(journal, "Application"), _journal(std::move(journal)),
          _preferences(std::move(preferences)) {}
    void Initialize() override { _journal->Write("initialize Application"); }

private:
    std::shared_ptr<Journal> _journal;
    std::shared_ptr<IPreferences> _preferences;
};

class ApplicationUI final : public LoopingService {
public:
    using Inject = Dependencies<Journal>;
    explicit ApplicationUI(std::shared_ptr<Journal> journal)
        : LoopingService(std::move(journal), "ApplicationUI") {}
};

// GoogleTest makes a new fixture object for each test, so journal lines do not carry over from one
// test to the next.
class ContainerEntryPoints : public ::testing::Test {
protected:
    PlayerLoop _loop;
    std::shared_ptr<Journal> _journal = std::make_shared<Journal>();
};

TEST_F(ContainerEntryPoints, InitialisesThenStartsInRegistrationOrderAndDisposesInReverseCreation) {
    ContainerBuilder builder;
    builder.RegisterInstance(_journal);
    builder.RegisterEntryPoint<EngineLogger>().AsSelf().As<ILogger>();
    builder.RegisterBuildCallback([](IObjectResolver& resolver) {
        resolver.Resolve<Journal>()->Write("build callback, " + resolver.Resolve<ILogger>()->Kind());
    });
    builder.RegisterEntryPoint<Application>();
    // Not an entry point by name: registered under all its interfaces, which
    // include IInitializable, so the scope initialises it as well.
    builder.Register<StoredPreferences>(Lifetime::Singleton).AsImplementedInterfaces<IPreferences>();
    builder.RegisterEntryPoint<ApplicationUI>();
    builder.RegisterDisposeCallback([](IObjectResolver& resolver) {
        resolver.Resolve<Journal>()->Write("dispose callback, " + resolver.Resolve<ILogger>()->Kind());
    });
    auto scope = builder.Build();

    // The build callback resolves ILogger before the entry points are made, so the logger comes
    // first. StoredPreferences is made ahead of Application, which needs it, but initialised after
    // it, because initialising follows the order of registration.
    EXPECT_EQ(_journal->Lines,
              (Lines{"make EngineLogger", "build callback, engine", "make StoredPreferences",
                     "make Application", "make ApplicationUI", "initialize Application",
                     "initialize StoredPreferences", "start Application", "start ApplicationUI"}));
    EXPECT_FALSE(scope->StartToken().IsCancellationRequested());
    // Emptied so that the size and positions checked below count only the lines of the disposal.
    _journal->Lines.clear();

    scope->Dispose();
    // Two stop lines, one callback line and four disposals make 7. It is an ASSERT because the
    // iterator arithmetic below needs at least two lines.
    ASSERT_EQ(_journal->Lines.size(), 7U);
    // The two loops end when the token is cancelled, before anything is
    // disposed; the order among them is the token's.
    Lines stops(_journal->Lines.begin(), _journal->Lines.begin() + 2);
    std::sort(stops.begin(), stops.end());
    EXPECT_EQ(stops, (Lines{"stop Application", "stop ApplicationUI"}));
    // The callback can still resolve the logger because callbacks run before objects are disposed.
    // The rest is the creation order above, read backwards.
    EXPECT_EQ(Lines(_journal->Lines.begin() + 2, _journal->Lines.end()),
              (Lines{"dispose callback, engine", "dispose ApplicationUI", "dispose Application",
                     "dispose StoredPreferences", "dispose EngineLogger"}));
}

TEST_F(ContainerEntryPoints, StartTokenIsCancelledWhenTheScopeEnds) {
    ContainerBuilder builder;
    builder.RegisterInstance(_journal);
    builder.RegisterEntryPoint<ApplicationUI>();
    auto scope = builder.Build();
    // The child registers a journal of its own, so its ApplicationUI writes nothing to _journal
    // and the last line checked below comes from the parent.
    auto child = scope->CreateChild([](ContainerBuilder& childBuilder) {
        childBuilder.RegisterInstance(std::make_shared<Journal>());
        childBuilder.RegisterEntryPoint<ApplicationUI>();
    });

    const CancellationToken token = scope->Resolve<ApplicationUI>()->Token;
    const CancellationToken childToken = child->Resolve<ApplicationUI>()->Token;
    EXPECT_EQ(token, scope->StartToken());
    EXPECT_TRUE(token.CanBeCanceled());
    // A frame passes with both scopes alive, to show that running the loop does not cancel the
    // tokens.
    _loop.RunFrame(1.0 / 60);
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_FALSE(childToken.IsCancellationRequested());

    // Cancellation does not travel upwards: ending the child cancels its own start token and
    // leaves the parent's untouched.
    child->Dispose();
    EXPECT_TRUE(childToken.IsCancellationRequested());
    EXPECT_FALSE(token.IsCancellationRequested()) << "a child's end is not its parent's";
    scope->Dispose();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(_journal->Lines.back(), "dispose ApplicationUI");
}

// Writes no lines and is not disposable, so the journal of the failed build shows only the
// services around it.
class FailingStart final : public IInitializable {
public:
    using Inject = Dependencies<Journal>;
    explicit FailingStart(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}
    void Initialize() override { throw InvalidOperationException("no start"); }

private:
    std::shared_ptr<Journal> _journal;
};

TEST_F(ContainerEntryPoints, FailedInitialisationAbortsTheBuildAndDisposesWhatWasMade) {
    ContainerBuilder builder;
    builder.RegisterInstance(_journal);
    builder.RegisterEntryPoint<EngineLogger>().As<ILogger>();
    builder.RegisterEntryPoint<FailingStart>();
    builder.RegisterEntryPoint<ApplicationUI>();
    EXPECT_THROW(builder.Build(), InvalidOperationException);
    // ApplicationUI is registered after the failing service and still gets made, because the entry
    // points are constructed before the first Initialize runs. There is no start line, since the
    // failure comes before the start phase, and what was made is disposed in reverse order.
    EXPECT_EQ(_journal->Lines, (Lines{"make EngineLogger", "make ApplicationUI", "dispose ApplicationUI",
                                      "dispose EngineLogger"}));
}

TEST_F(ContainerEntryPoints, CallbacksRunOnceEach) {
    int built = 0;
    int disposed = 0;
    ContainerBuilder builder;
    builder.RegisterBuildCallback([&built](IObjectResolver&) { ++built; });
    builder.RegisterDisposeCallback([&disposed](IObjectResolver&) { ++disposed; });
    auto scope = builder.Build();
    auto child = scope->CreateChild(nullptr);
    EXPECT_EQ(built, 1) << "a child does not rerun its parent's build callbacks";
    // A child's disposal leaves the parent's dispose callbacks alone. They run at the first
    // Dispose of the parent, and its second Dispose does nothing more.
    child->Dispose();
    EXPECT_EQ(disposed, 0);
    scope->Dispose();
    scope->Dispose();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(disposed, 1);
}

class FailingDispose final : public IDisposable {
public:
    void Dispose() override { throw InvalidOperationException("dispose failed"); }
};

TEST_F(ContainerEntryPoints, FailingDisposalDoesNotStopTheRestAndIsReported) {
    ContainerBuilder builder;
    builder.RegisterInstance(_journal);
    builder.RegisterEntryPoint<EngineLogger>();
    builder.RegisterEntryPoint<FailingDispose>();
    auto scope = builder.Build();
    // FailingDispose was registered last and is disposed first, so its exception is raised while
    // EngineLogger still waits. The scope goes on, disposes the logger, counts as disposed and
    // only then lets the exception out.
    EXPECT_THROW(scope->Dispose(), InvalidOperationException);
    EXPECT_TRUE(scope->IsDisposed());
    EXPECT_EQ(_journal->Lines.back(), "dispose EngineLogger");
}

TEST_F(ContainerEntryPoints, TransientEntryPointIsRefused) {
    ContainerBuilder builder;
    // Registered with plain Register, yet exposing IInitializable is enough to make it an entry
    // point, and Build refuses one that is Transient.
    builder.Register<StoredPreferences>(Lifetime::Transient).As<IInitializable>();
    EXPECT_THROW(builder.Build(), ContainerException);
}

} // namespace
} // namespace Platform::ContainerTesting
