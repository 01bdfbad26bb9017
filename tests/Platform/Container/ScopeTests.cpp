/*
 * Exercises nested container scopes: how a child finds and shadows its parent's services, in what
 * order scopes are disposed, and how an object that owns a scope builds it under a given parent.
 * The services write into a shared journal, and the tests on order compare its lines with an
 * expected list. Where a view is opened, it is injected first and its scope is built afterwards,
 * because the handler started by that build reads what the injection stored in the view.
 */
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Container/ScopeOwner.h"
#include "TestServices.h"

#include <gtest/gtest.h>

namespace Platform::ContainerTesting {
namespace {

using Lines = std::vector<std::string>;

class QuietLogger final : public ILogger {
public:
    std::string Kind() const override { return "quiet"; }
};

// Only registers: neither service is made until something resolves it, so a journal read right
// after this call is still empty. The journal goes in as an instance, which lets the services and
// the test share one object.
std::shared_ptr<LifetimeScope> ProjectScope(const std::shared_ptr<Journal>& journal) {
    ContainerBuilder builder;
    builder.RegisterInstance(journal);
    builder.Register<EngineLogger>(Lifetime::Singleton).As<ILogger>();
    builder.Register<StoredPreferences>(Lifetime::Singleton).As<IPreferences>();
    return builder.Build();
}

TEST(ContainerScopes, ChildSeesParentServicesAndShadowsOnlyForItself) {
    auto journal = std::make_shared<Journal>();
    auto project = ProjectScope(journal);
    auto scene = project->CreateChild(
        [](ContainerBuilder& builder) { builder.Register<QuietLogger>(Lifetime::Singleton).As<ILogger>(); });

    EXPECT_EQ(scene->Resolve<ILogger>()->Kind(), "quiet");
    EXPECT_EQ(project->Resolve<ILogger>()->Kind(), "engine");
    // A parent's singleton is made from the parent's registrations, whoever
    // asks first.
    const auto preferences = std::dynamic_pointer_cast<StoredPreferences>(scene->Resolve<IPreferences>());
    // Stops the test here if the cast fails, since the next check dereferences the pointer.
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->Logger->Kind(), "engine");
    EXPECT_EQ(project->Resolve<IPreferences>(), scene->Resolve<IPreferences>());
    // The child's registration must not leak upwards: the project scope knows no QuietLogger, and
    // TryResolve answers null for that.
    EXPECT_EQ(project->TryResolve<QuietLogger>(), nullptr);
    project->Dispose();
}

TEST(ContainerScopes, DisposingAParentDisposesItsLiveChildrenFirst) {
    auto journal = std::make_shared<Journal>();
    auto project = ProjectScope(journal);
    // Makes the project's logger before the child exists, so it is the older object and is
    // expected to go last.
    project->Resolve<ILogger>();
    auto scene = project->CreateChild([](ContainerBuilder& builder) {
        builder.RegisterEntryPoint<StoredPreferences>().As<IPreferences>();
    });
    // Drops the lines about creation and start-up, leaving only disposal to compare.
    journal->Lines.clear();

    project->Dispose();
    EXPECT_TRUE(scene->IsDisposed());
    // The child's preferences hold the project's logger, so they must go while it is still
    // undisposed. The project's own StoredPreferences was never resolved, which is why the list
    // has one such line and not two.
    EXPECT_EQ(journal->Lines, (Lines{"dispose StoredPreferences", "dispose EngineLogger"}));
}

// A view component with a Construct-style injection method.
class ChatView final : public IInjectable {
public:
    // Passes the method itself, so the resolver picks the arguments from Construct's parameter
    // types. One is taken by value and one by const reference, and both forms have to work.
    void Inject(IObjectResolver& resolver) override { resolver.Inject(*this, &ChatView::Construct); }
    void Construct(std::shared_ptr<ILogger> logger, const std::shared_ptr<IPreferences>& preferences) {
        Logger = std::move(logger);
        Preferences = preferences;
    }
    std::shared_ptr<ILogger> Logger;
    std::shared_ptr<IPreferences> Preferences;
};

class MessagesListHandler final : public IInitializable, public IDisposable {
public:
    using Inject = Dependencies<Journal, ILogger, Named<ChatView*, "view">>;
    // The parameters follow the order of the Inject list. The last is a raw pointer matched by the
    // name "view" to the value ChatScope supplies, and it is not owned, so the view must outlive
    // this handler.
    MessagesListHandler(std::shared_ptr<Journal> journal, std::shared_ptr<ILogger> logger, ChatView* view)
        : _journal(std::move(journal)), _logger(std::move(logger)), _view(view) {}
    void Initialize() override {
        _journal->Write("initialize handler, view injected: " + std::string(_view->Logger ? "yes" : "no") +
                        ", logger " + _logger->Kind());
    }
    void Dispose() override { _journal->Write("dispose handler"); }

private:
    std::shared_ptr<Journal> _journal;
    std::shared_ptr<ILogger> _logger;
    ChatView* _view;
};

// The child scope a chat view's object carries.
class ChatScope final : public ScopeOwner {
public:
    explicit ChatScope(ChatView& view) : _view(&view) {}

protected:
    // Called while the owner builds its scope. As an entry point the handler is created and
    // initialized by the build, without anyone resolving it.
    void Configure(ContainerBuilder& builder) override {
        builder.RegisterEntryPoint<MessagesListHandler>().WithParameter("view", _view);
    }

private:
    ChatView* _view;
};

TEST(ContainerScopes, ScopeOwnerBuildsOnItsParentAndIsDisposedWithItsObject) {
    auto journal = std::make_shared<Journal>();
    auto scene = ProjectScope(journal);
    journal->Lines.clear();

    // Declared outside the block so that it outlives the owner, whose destructor disposes a
    // handler that points to it.
    ChatView view;
    {
        ChatScope owner(view);
        // What the scene layer does for an instantiated subtree: inject, then
        // build the scopes the objects carry.
        view.Inject(*scene);
        owner.BuildScope(*scene);
        // A second build is refused while a scope is live, and the checks below still find the
        // first one in place.
        EXPECT_THROW(owner.BuildScope(*scene), InvalidOperationException);
        EXPECT_EQ(view.Logger, scene->Resolve<ILogger>());
        EXPECT_EQ(view.Preferences, scene->Resolve<IPreferences>());
        ASSERT_NE(owner.Scope(), nullptr);
        EXPECT_EQ(owner.Scope()->Parent(), scene);

        owner.DisposeScope();
        EXPECT_EQ(owner.Scope(), nullptr);
        EXPECT_FALSE(scene->IsDisposed());
        // A second opening of the same object builds a fresh scope; the
        // destructor disposes it.
        owner.BuildScope(*scene);
    }
    // The engine logger and preferences are made once, by the view's injection, and reused by both
    // builds. The handler is new each time. The view is not injected again, but it keeps its
    // logger, so the second line also says "yes".
    EXPECT_EQ(journal->Lines,
              (Lines{"make EngineLogger", "make StoredPreferences",
                     "initialize handler, view injected: yes, logger engine", "dispose handler",
                     "initialize handler, view injected: yes, logger engine", "dispose handler"}));
    scene->Dispose();
}

// StoredPreferences needs an ILogger, and the scene in the test below registers only a journal, so
// this entry point cannot be made. The failure therefore comes out of BuildScope and not out of a
// later resolve.
class BrokenScope final : public ScopeOwner {
protected:
    void Configure(ContainerBuilder& builder) override { builder.RegisterEntryPoint<StoredPreferences>(); }
};

TEST(ContainerScopes, FailedScopeBuildLeavesNoScope) {
    ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<Journal>());
    auto scene = builder.Build();
    BrokenScope owner;
    EXPECT_THROW(owner.BuildScope(*scene), ContainerException);
    EXPECT_EQ(owner.Scope(), nullptr);
    scene->Dispose();
}

// Opens a view the way the window service does: awaits the instantiation,
// then injects and builds the view's scope on the scope it was given. The
// parent travels as an argument, so it survives the await.
Task<> OpenAsync(std::shared_ptr<LifetimeScope> parent, Task<> instantiated, ChatView* view,
                 ChatScope* owner) {
    co_await instantiated;
    // Injection has to precede the build, or the handler would report a view without a logger. The
    // view and owner are raw pointers and must stay valid until the task completes.
    view->Inject(*parent);
    owner->BuildScope(*parent);
}

TEST(ContainerScopes, ParentOfAnOpeningHoldsAcrossAwaitsWhileOpeningsOverlap) {
    PlayerLoop loop;
    auto journal = std::make_shared<Journal>();
    auto project = ProjectScope(journal);
    // Without a configure function the child has no registrations of its own, so its logger is the
    // project's.
    auto first = project->CreateChild(nullptr);
    auto second = project->CreateChild(
        [](ContainerBuilder& builder) { builder.Register<QuietLogger>(Lifetime::Singleton).As<ILogger>(); });

    ChatView firstView;
    ChatView secondView;
    ChatScope firstOwner(firstView);
    ChatScope secondOwner(secondView);
    TaskCompletionSource<> firstInstantiated;
    TaskCompletionSource<> secondInstantiated;
    // Both openings are pending at once, each with its own parent. Had the parent been kept in one
    // shared place, the second call would have replaced the first one's.
    Task<> firstOpening = OpenAsync(first, firstInstantiated.Task(), &firstView, &firstOwner);
    Task<> secondOpening = OpenAsync(second, secondInstantiated.Task(), &secondView, &secondOwner);

    // Finished in the other order than started.
    secondInstantiated.TrySetResult();
    loop.RunFrame(1.0 / 60);
    firstInstantiated.TrySetResult();
    loop.RunFrame(1.0 / 60);

    ASSERT_TRUE(firstOpening.IsCompletedSuccessfully());
    ASSERT_TRUE(secondOpening.IsCompletedSuccessfully());
    EXPECT_EQ(firstOwner.Scope()->Parent(), first);
    EXPECT_EQ(secondOwner.Scope()->Parent(), second);
    EXPECT_EQ(firstView.Logger->Kind(), "engine");
    EXPECT_EQ(secondView.Logger->Kind(), "quiet");
    project->Dispose();
    // Disposal travels two levels down, from the project through each child to the owners' scopes.
    // Scope() still returns the disposed scope here, whereas after DisposeScope it returns null.
    EXPECT_TRUE(firstOwner.Scope()->IsDisposed());
    EXPECT_TRUE(secondOwner.Scope()->IsDisposed());
}

} // namespace
} // namespace Platform::ContainerTesting
