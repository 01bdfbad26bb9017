/*
 * Runs a state machine whose states come out of a dependency container, through
 * ContainerStateResolver. BuildScope registers a journal, the machine and two states; the states
 * write to the journal when they run, and the tests read it back from the same scope. One test
 * checks that the machine uses the very objects the scope holds, the other that resolver and scope
 * errors surface in the calling code with their exact texts.
 */
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Support/PlayerLoopFixture.h"
#include "Veltrane/Integrations/ContainerStateResolver.h"
#include "Veltrane/State.h"
#include "Veltrane/StateMachine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Companion::Veltrane::IntegrationTests {

class IScopedMachine : public IStateMachine<IScopedMachine> {};

class ScopedMachine final : public StateMachine<IScopedMachine> {
public:
    using StateMachine::StateMachine;
};

struct Journal {
    std::vector<std::string> Lines;
};

// Puts the state's interfaces behind another base, so the object the
// container holds and the state interface sit at different addresses.
struct Padding {
    virtual ~Padding() = default;
    long Filler = 42;
};

// Writing the inherited Filler together with the payload shows that the call arrived with a
// correctly adjusted object pointer. If the resolver handed over the container's pointer without
// converting it to the state interface, the call would go through the wrong base.
class Counting final : public Padding, public State<IScopedMachine, int> {
public:
    using Inject = Platform::Dependencies<Journal>;
    explicit Counting(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}

protected:
    Platform::Task<> ExecuteAsync(int payload, Platform::CancellationToken) override {
        _journal->Lines.push_back("Counting(" + std::to_string(payload) + ") filler " +
                                  std::to_string(Filler));
        return Platform::Task<>::CompletedTask();
    }

private:
    std::shared_ptr<Journal> _journal;
};

class Plain final : public State<IScopedMachine> {
public:
    using Inject = Platform::Dependencies<Journal>;
    explicit Plain(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken) override {
        _journal->Lines.push_back("Plain");
        return Platform::Task<>::CompletedTask();
    }

private:
    std::shared_ptr<Journal> _journal;
};

// Left out of BuildScope on purpose, so that asking the scope for it fails.
class Unregistered final : public State<IScopedMachine> {
protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken) override {
        return Platform::Task<>::CompletedTask();
    }
};

// Builds a new scope with its own journal on each call, so test cases do not see each other's
// lines. The states are registered under their concrete classes, since the resolver looks them up
// by state type, and the machine only under its interface.
std::shared_ptr<Platform::LifetimeScope> BuildScope() {
    Platform::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<Journal>());
    builder
        .Register(
            [](Platform::IObjectResolver& resolver) {
                // The machine's resolver is built on the scope's own IObjectResolver, so states
                // are looked up in the scope that also holds the machine.
                return std::make_shared<ScopedMachine>(
                    std::make_shared<ContainerStateResolver>(resolver.Resolve<Platform::IObjectResolver>()));
            },
            Platform::Lifetime::Singleton)
        .As<IScopedMachine>();
    // Singleton lifetime matters here: the identity check in the first test needs repeated lookups
    // to give one and the same object.
    builder.Register<Counting>(Platform::Lifetime::Singleton);
    builder.Register<Plain>(Platform::Lifetime::Singleton);
    return builder.Build();
}

class ContainerStateResolverTest : public Testing::PlayerLoopFixture {};

TEST_F(ContainerStateResolverTest, MachineRunsTheScopesOwnStateObjects) {
    std::shared_ptr<Platform::LifetimeScope> scope = BuildScope();
    auto machine = scope->Resolve<IScopedMachine>();
    // The three requests queue up before the loop exists. One Counting object then serves both 7
    // and 8, so the payload has to travel with the request.
    machine->RequestTransition<Counting>(7);
    machine->RequestTransition<Plain>();
    machine->RequestTransition<Counting>(8);
    Platform::CancellationTokenSource stop;
    Platform::Task<> loop = machine->ExecuteAsync(stop.Token());
    Step(2);

    EXPECT_EQ(scope->Resolve<Journal>()->Lines,
              (std::vector<std::string>{"Counting(7) filler 42", "Plain", "Counting(8) filler 42"}));
    auto resolver = ContainerStateResolver(scope->Resolve<Platform::IObjectResolver>());
    // Both sides are compared as IExecutableState pointers, because a Counting object's own
    // address differs from that of its state base.
    EXPECT_EQ(resolver.Resolve(StateType::Of<Counting>()),
              std::static_pointer_cast<IExecutableState>(scope->Resolve<Counting>()));
    // The loop is stopped before the scope is disposed, as the scope holds the machine and the
    // states the loop works with.
    stop.Cancel();
    Step();
    scope->Dispose();
}

TEST_F(ContainerStateResolverTest, FailuresReachTheRequester) {
    struct Case {
        const char* Name;
        std::function<void()> Act;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"NullResolver", [] { ContainerStateResolver resolver(nullptr); },
         "Value cannot be null. (Parameter 'resolver')"},
        {"StateTheScopeCannotBuild",
         [] {
             std::shared_ptr<Platform::LifetimeScope> scope = BuildScope();
             // No loop is started: the error has to come out of the request call itself, which
             // shows that the state is looked up when it is requested.
             scope->Resolve<IScopedMachine>()->RequestTransition<Unregistered>();
         },
         "No such registration of type: Unregistered"},
        {"ScopeGone",
         [] {
             std::shared_ptr<Platform::LifetimeScope> scope = BuildScope();
             ContainerStateResolver resolver(scope->Resolve<Platform::IObjectResolver>());
             scope->Dispose();
             // The test gives up its own pointer as well, and the resolver must still answer with
             // the disposed-object error.
             scope.reset();
             resolver.Resolve(StateType::Of<Plain>());
         },
         "Cannot access a disposed object. Object name: 'LifetimeScope'."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        try {
            test.Act();
            ADD_FAILURE() << "nothing was raised";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), test.Expected);
        }
    }
}

} // namespace Companion::Veltrane::IntegrationTests
