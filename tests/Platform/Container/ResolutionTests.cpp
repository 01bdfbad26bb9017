/*
 * Resolves services from built scopes and checks which object comes back or which error is raised.
 * The tests compare pointers, journal lines and exact messages, and use child scopes to see what
 * is shared with a parent. The error tests cover missing registrations, cycles, factories that
 * return nothing, disposed scopes and a builder that was already used. The last test declares the
 * dependencies of a class from outside, through a template specialisation, which has to stand
 * before the code that registers the class.
 */
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "TestServices.h"

#include <gtest/gtest.h>

namespace Platform::ContainerTesting {
namespace {

// Made counts for the whole process, so a Number depends on which tests ran before. The tests tell
// objects apart by pointer instead.
class Counter {
public:
    Counter() : Number(++Made) {}
    static inline int Made = 0;
    int Number;
};

// Exposes one singleton under its own type and two interfaces. The builder ends here while the
// scope lives on, and the caller has to dispose it.
std::shared_ptr<LifetimeScope> ScopeWithLogger() {
    ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<Journal>());
    builder.Register<EngineLogger>(Lifetime::Singleton).AsSelf().As<ILogger, ILevelSource>();
    return builder.Build();
}

TEST(ContainerResolution, InterfaceRegistrationsResolveToSameSingleton) {
    auto scope = ScopeWithLogger();

    const auto self = scope->Resolve<EngineLogger>();
    const auto logger = scope->Resolve<ILogger>();
    const auto levels = scope->Resolve<ILevelSource>();
    // The two interfaces can lie at different addresses inside one EngineLogger, so the object is
    // converted to each interface before the pointers are compared.
    EXPECT_EQ(static_cast<ILogger*>(self.get()), logger.get());
    EXPECT_EQ(static_cast<ILevelSource*>(self.get()), levels.get());
    EXPECT_EQ(logger->Kind(), "engine");
    EXPECT_EQ(levels->Level(), 2);
    // A single make line shows that the three resolutions above created only one object.
    EXPECT_EQ(scope->Resolve<Journal>()->Lines, std::vector<std::string>{"make EngineLogger"});
    scope->Dispose();
}

TEST(ContainerResolution, LifetimeDecidesWhichResolutionsShareAnObject) {
    struct Case {
        Lifetime lifetime;
        bool sameInScope;
        bool sameInChild;
    };
    // Scoped is the middle case: two resolutions in one scope give the same object, but the child
    // makes its own.
    const Case cases[] = {
        {Lifetime::Singleton, true, true},
        {Lifetime::Scoped, true, false},
        {Lifetime::Transient, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.lifetime));
        ContainerBuilder builder;
        builder.Register<Counter>(test.lifetime);
        auto scope = builder.Build();
        auto child = scope->CreateChild(nullptr);

        const auto first = scope->Resolve<Counter>();
        const auto second = scope->Resolve<Counter>();
        const auto inChild = child->Resolve<Counter>();
        const auto inChildAgain = child->Resolve<Counter>();
        EXPECT_EQ(first == second, test.sameInScope);
        EXPECT_EQ(first == inChild, test.sameInChild);
        // Only Transient gives a new object here. A Scoped object differs from the parent's but is
        // shared within the child.
        EXPECT_EQ(inChild == inChildAgain, test.lifetime != Lifetime::Transient);
        scope->Dispose();
    }
}

TEST(ContainerResolution, InstanceIsResolvedAsGivenAndNotDisposed) {
    auto journal = std::make_shared<Journal>();
    auto logger = std::make_shared<EngineLogger>(journal);
    ContainerBuilder builder;
    builder.RegisterInstance(logger).As<ILogger>();
    auto scope = builder.Build();

    EXPECT_EQ(scope->Resolve<ILogger>().get(), static_cast<ILogger*>(logger.get()));
    // As without AsSelf hides the class's own type. TryResolve answers with null for a type that
    // is not registered, where Resolve would throw.
    EXPECT_EQ(scope->TryResolve<EngineLogger>(), nullptr) << "exposed as ILogger only";
    // The logger was made by the test and not by the container, so disposing the scope must add no
    // dispose line to the journal.
    scope->Dispose();
    EXPECT_EQ(journal->Lines, std::vector<std::string>{"make EngineLogger"});
}

TEST(ContainerResolution, MissingRegistrationErrorNamesTheType) {
    ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<Journal>());
    // StoredPreferences needs an ILogger, which is left out on purpose. Build accepts this, and
    // the gap shows only when something is resolved.
    builder.Register<StoredPreferences>(Lifetime::Singleton).As<IPreferences>();
    auto scope = builder.Build();

    struct Case {
        std::function<void()> resolve;
        std::string message;
    };
    // The first case lacks the requested type itself, the others a dependency of it, which adds
    // the "needed by" part. TryResolve throws in the last case, because it returns null only when
    // the requested type is missing, not when something deeper is.
    const Case cases[] = {
        {[&] { scope->Resolve<ILogger>(); }, "No such registration of type: ILogger"},
        {[&] { scope->Resolve<IPreferences>(); },
         "No such registration of type: ILogger (needed by StoredPreferences)"},
        {[&] { scope->TryResolve<IPreferences>(); },
         "No such registration of type: ILogger (needed by StoredPreferences)"},
    };
    for (const Case& test : cases) {
        try {
            test.resolve();
            ADD_FAILURE() << "no error for " << test.message;
        } catch (const ContainerException& error) {
            EXPECT_EQ(std::string(error.what()), test.message);
        }
    }
    EXPECT_EQ(scope->TryResolve<ILogger>(), nullptr);
    scope->Dispose();
}

// Declared ahead because the two classes name each other. An incomplete type is enough for the
// alias and for a shared_ptr parameter.
class CycleB;
class CycleA {
public:
    using Inject = Dependencies<CycleB>;
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
class CycleB {
public:
    using Inject = Dependencies<CycleA>;
    explicit CycleB(std::shared_ptr<CycleA>) {}
};

TEST(ContainerResolution, CircularDependencyIsAClearErrorForEveryLifetime) {
    for (const Lifetime lifetime : {Lifetime::Singleton, Lifetime::Scoped, Lifetime::Transient}) {
        SCOPED_TRACE(static_cast<int>(lifetime));
        ContainerBuilder builder;
        builder.Register<CycleA>(lifetime);
        builder.Register<CycleB>(lifetime);
        builder.Register<Counter>(Lifetime::Singleton);
        // Build does not look for cycles, so it succeeds for all three lifetimes.
        auto scope = builder.Build();

        try {
            scope->Resolve<CycleA>();
            ADD_FAILURE() << "no error";
        } catch (const ContainerException& error) {
            // The chain starts at the requested type and ends where that type comes up again.
            EXPECT_EQ(std::string(error.what()), "Circular dependency detected: CycleA -> CycleB -> CycleA");
        }
        // The failed resolution leaves nothing half made behind.
        EXPECT_NE(scope->Resolve<Counter>(), nullptr);
        // Entering the cycle from the other end must fail with the same kind of error, even after
        // the first failed attempt.
        EXPECT_THROW(scope->Resolve<CycleB>(), ContainerException);
        scope->Dispose();
    }
}

TEST(ContainerResolution, FactoryGetsTheResolverAndMayNotReturnNull) {
    ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<Journal>());
    builder
        .Register(
            [](IObjectResolver& resolver) {
                return std::make_shared<EngineLogger>(resolver.Resolve<Journal>());
            },
            Lifetime::Singleton)
        .As<ILogger>();
    // The empty pointer still has a type, which tells the container that this factory makes a
    // Counter. The missing object is noticed only when the factory runs.
    builder.Register([](IObjectResolver&) { return std::shared_ptr<Counter>(); }, Lifetime::Transient);
    auto scope = builder.Build();

    EXPECT_EQ(scope->Resolve<ILogger>()->Kind(), "engine");
    EXPECT_EQ(scope->Resolve<Journal>()->Lines, std::vector<std::string>{"make EngineLogger"});
    try {
        scope->Resolve<Counter>();
        ADD_FAILURE() << "no error";
    } catch (const ContainerException& error) {
        EXPECT_EQ(std::string(error.what()), "The factory of Counter returned no object");
    }
    scope->Dispose();
}

TEST(ContainerResolution, LaterRegistrationOfATypeWins) {
    auto first = std::make_shared<Counter>();
    auto second = std::make_shared<Counter>();
    ContainerBuilder builder;
    builder.RegisterInstance(first);
    builder.RegisterInstance(second);
    auto scope = builder.Build();
    // Both instances are registered under the same type, and the order of the two calls decides
    // which one is returned.
    EXPECT_EQ(scope->Resolve<Counter>(), second);
    scope->Dispose();
}

TEST(ContainerResolution, DisposedScopeRefusesResolution) {
    auto scope = ScopeWithLogger();
    scope->Dispose();
    // A second Dispose is allowed and changes nothing, while resolving or creating a child
    // afterwards throws.
    scope->Dispose();
    EXPECT_TRUE(scope->IsDisposed());
    EXPECT_THROW(scope->Resolve<ILogger>(), ObjectDisposedException);
    EXPECT_THROW(scope->CreateChild(nullptr), ObjectDisposedException);
}

TEST(ContainerResolution, BuilderBuildsOnce) {
    ContainerBuilder builder;
    auto scope = builder.Build();
    EXPECT_THROW(builder.Build(), InvalidOperationException);
    EXPECT_THROW(builder.Register<Counter>(Lifetime::Singleton), InvalidOperationException);
    // The builder is already used up here, yet the error is about the null argument, so that check
    // comes before the one for a finished build.
    EXPECT_THROW(builder.RegisterInstance(std::shared_ptr<Counter>()), ArgumentNullException);
    scope->Dispose();
}

// A service that keeps the scope it was made in, as the window service does.
class ScopeKeeper {
public:
    using Inject = Dependencies<IObjectResolver>;
    explicit ScopeKeeper(std::shared_ptr<IObjectResolver> scope) : Scope(std::move(scope)) {}
    std::shared_ptr<IObjectResolver> Scope;
};

// A singleton gets the resolver of the scope that registered it, so it never holds on to a child
// that may end sooner.
TEST(ContainerResolution, ResolverResolvesToTheScopeThatOwnsTheSingleton) {
    ContainerBuilder builder;
    builder.Register<ScopeKeeper>(Lifetime::Singleton);
    auto scope = builder.Build();
    auto child = scope->CreateChild(nullptr);

    // Made by its registering scope, even when first asked for by a child.
    EXPECT_EQ(child->Resolve<ScopeKeeper>()->Scope.get(), static_cast<IObjectResolver*>(scope.get()));
    // Asked for directly, the resolver is the scope that was asked, here the child and not the
    // parent.
    EXPECT_EQ(child->Resolve<IObjectResolver>().get(), static_cast<IObjectResolver*>(child.get()));
    EXPECT_EQ(child->Resolve<LifetimeScope>(), child);
    // Dispose breaks the scope <-> service cycle; the leak checker sees it.
    scope->Dispose();
}

// Stands for a library class that cannot carry an Inject alias.
class BarcodeReader {
public:
    explicit BarcodeReader(std::shared_ptr<ILogger> logger) : Logger(std::move(logger)) {}
    std::shared_ptr<ILogger> Logger;
};

} // namespace
} // namespace Platform::ContainerTesting

// A specialisation has to be written in a namespace that encloses the template, so the test
// namespaces are closed above and opened again below. It must also come before
// Register<BarcodeReader>, which would otherwise use the general template.
template <> struct Platform::InjectTraits<Platform::ContainerTesting::BarcodeReader> {
    using Type = Dependencies<ContainerTesting::ILogger>;
};

namespace Platform::ContainerTesting {
namespace {

TEST(ContainerResolution, TraitsDeclareDependenciesOfAClassWithoutAlias) {
    ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<Journal>());
    builder.Register<EngineLogger>(Lifetime::Singleton).As<ILogger>();
    builder.Register<BarcodeReader>(Lifetime::Singleton);
    auto scope = builder.Build();
    // The trait alone tells the container to pass an ILogger, and the reader receives the same
    // singleton that the scope returns.
    EXPECT_EQ(scope->Resolve<BarcodeReader>()->Logger, scope->Resolve<ILogger>());
    scope->Dispose();
}

} // namespace
} // namespace Platform::ContainerTesting
