/*
 * Drives the application's user-interface state machine on a manually stepped player loop and
 * checks how it copes with states that throw, runs that are cancelled and constructor arguments
 * that are missing. Two small states, one that throws and one that waits, write their names to a
 * journal shared through the container, which shows the order in which they ran. Errors are read
 * back from a log capture. The tests that run the machine request transitions first and then step
 * the loop, because the requests are carried out frame by frame.
 */
#include "ApplicationUI/ApplicationUI.h"
#include "ApplicationUI/ApplicationUIInstaller.h"
#include "Logger/LoggerInstaller.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Log/LogCapture.h"
#include "Support/PlayerLoopFixture.h"
#include "Veltrane/Integrations/ContainerStateResolver.h"
#include "Veltrane/State.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace Companion::ApplicationUITests {

namespace {

struct Journal {
    std::vector<std::string> Runs;
};

class Failing final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<Journal>;
    explicit Failing(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}

protected:
    // There is no co_await in the body, so this is a plain function: the exception leaves the call
    // itself and not a returned task, and the machine has to catch it there.
    Platform::Task<> ExecuteAsync(Platform::CancellationToken) override {
        _journal->Runs.push_back("Failing");
        throw std::runtime_error("window failed");
    }

private:
    std::shared_ptr<Journal> _journal;
};

// Stays until its token is cancelled.
class Waiting final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<Journal>;
    explicit Waiting(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override {
        _journal->Runs.push_back("Waiting");
        // The loop has no exit of its own. The state ends when awaiting a frame throws after the
        // token is cancelled.
        for (;;) {
            Platform::Task<> frame = Platform::NextFrame(cancellationToken);
            co_await frame;
        }
    }

private:
    std::shared_ptr<Journal> _journal;
};

class ApplicationUIRun : public Testing::PlayerLoopFixture {
protected:
    ApplicationUIRun() {
        Platform::ContainerBuilder builder;
        LoggerInstaller().Install(builder);
        builder.RegisterInstance(_journal);
        builder.Register<Failing>(Platform::Lifetime::Singleton);
        builder.Register<Waiting>(Platform::Lifetime::Singleton);
        ApplicationUIInstaller().Install(builder);
        _scope = builder.Build();
        _machine = _scope->Resolve<IApplicationUI>();
    }
    ~ApplicationUIRun() override { _scope->Dispose(); }

    std::size_t FsmErrors() const {
        std::size_t count = 0;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            // The bool adds 0 or 1 to the count, and rfind with position 0 is a starts-with test,
            // so an error that merely mentions the text further on is not counted.
            count += entry.Type == Platform::LogType::Error &&
                     entry.Message.rfind("Error during FSM execution\nException: ", 0) == 0;
        }
        return count;
    }

    // Declared before the scope, so it captures from before the container is built and is
    // destroyed after it.
    Platform::LogCapture _log;
    std::shared_ptr<Journal> _journal = std::make_shared<Journal>();
    std::shared_ptr<Platform::LifetimeScope> _scope;
    std::shared_ptr<IApplicationUI> _machine;
};

TEST_F(ApplicationUIRun, FailuresAreLoggedAndTheMachineRunsOnFromTheNextFrame) {
    // All three requests are queued before any frame runs. Step one runs Failing (one error), step
    // two runs Failing again (two errors), and step three reaches Waiting, so a failure costs its
    // own frame and leaves the queue intact.
    _machine->RequestTransition<Failing>();
    _machine->RequestTransition<Failing>();
    _machine->RequestTransition<Waiting>();
    Step();
    EXPECT_EQ(FsmErrors(), 1U);
    EXPECT_EQ(_journal->Runs, std::vector<std::string>{"Failing"});
    Step();
    EXPECT_EQ(FsmErrors(), 2U);
    Step();
    EXPECT_EQ(_journal->Runs, (std::vector<std::string>{"Failing", "Failing", "Waiting"}));
    Step(10);
    EXPECT_EQ(FsmErrors(), 2U);
}

TEST_F(ApplicationUIRun, RunEndsQuietlyWhenTheScopeEndsOrTheMachineIsDisposed) {
    struct Case {
        const char* Name;
        bool DisposeMachineOnly;
    };
    for (const Case test : {Case{"ScopeDisposed", false}, Case{"MachineDisposed", true}}) {
        SCOPED_TRACE(test.Name);
        Platform::ContainerBuilder builder;
        LoggerInstaller().Install(builder);
        builder.RegisterInstance(_journal);
        builder.Register<Waiting>(Platform::Lifetime::Singleton);
        // Registered as a plain singleton, not an entry point, so the test calls StartAsync itself
        // and holds the task whose completion it checks.
        builder.Register(
            [](Platform::IObjectResolver& resolver) {
                return std::make_shared<ApplicationUI>(resolver.Resolve<ILogger>(),
                                                       std::make_shared<Veltrane::ContainerStateResolver>(
                                                           resolver.Resolve<Platform::IObjectResolver>()));
            },
            Platform::Lifetime::Singleton);
        std::shared_ptr<Platform::LifetimeScope> scope = builder.Build();
        auto machine = scope->Resolve<ApplicationUI>();
        machine->RequestTransition<Waiting>();
        Platform::Task<> run = machine->StartAsync(scope->StartToken());
        Step(2);
        EXPECT_FALSE(run.IsCompleted());
        if (test.DisposeMachineOnly) {
            machine->Dispose();
        } else {
            scope->Dispose();
        }
        Step(2);
        EXPECT_TRUE(run.IsCompleted());
        // Ending by cancellation must not be reported as a state failure.
        EXPECT_EQ(FsmErrors(), 0U);
        // In the ScopeDisposed case this is the second Dispose of the same scope, so disposal has
        // to tolerate being repeated.
        scope->Dispose();
    }
}

TEST(ApplicationUI, RejectsAMissingResolverThenAMissingLogger) {
    Platform::ContainerBuilder builder;
    std::shared_ptr<Platform::LifetimeScope> scope = builder.Build();
    auto resolver =
        std::make_shared<Veltrane::ContainerStateResolver>(scope->Resolve<Platform::IObjectResolver>());
    try {
        // Both arguments are null here, and the error names stateResolver, which fixes the order
        // of the two checks.
        ApplicationUI machine(nullptr, nullptr);
        ADD_FAILURE();
    } catch (const Platform::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "stateResolver");
    }
    try {
        ApplicationUI machine(nullptr, resolver);
        ADD_FAILURE();
    } catch (const Platform::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "logger");
    }
    scope->Dispose();
}

} // namespace

} // namespace Companion::ApplicationUITests
