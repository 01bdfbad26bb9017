/*
 * Drives a state machine frame by frame and compares everything it did, in order, with an expected
 * journal. States write their runs and exits there, and Watch adds the events of single requests,
 * so one list shows how work, events and script steps interleave. Most behaviour is described by a
 * table of scenarios, each run on a fresh fixture; separate tests cover double starts, destruction
 * during work, construction and resolver errors. Requests may be made before or after Start, but
 * nothing runs until the loop does.
 */
#include "MachineHarness.h"
#include "Platform/Core/Exceptions.h"
#include "Support/PlayerLoopFixture.h"
#include "Veltrane/EmptyHistoryException.h"
#include "Veltrane/StateNotFoundException.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Companion::Veltrane::Tests {

// Scenario scripts drive the fixture from outside, so its members are public.
class MachineTest : public Testing::PlayerLoopFixture {
public:
    using PlayerLoopFixture::Step;

    // Missing is not added, which lets tests ask for a state the resolver does not know.
    MachineTest() {
        resolver->Add(x);
        resolver->Add(y);
        resolver->Add(z);
        resolver->Add(s);
        resolver->Add(plain);
    }

    // Connections go first because disposing cancels the running and the queued requests, and the
    // callbacks would otherwise still write into the journal during teardown. Disposing here also
    // ends states that a scenario leaves waiting.
    ~MachineTest() override {
        _connections.clear();
        machine->Dispose();
    }

    // Records the request's events as "<label>: entered" and so on.
    std::shared_ptr<ITransitionRequest> Watch(std::shared_ptr<ITransitionRequest> request,
                                              const std::string& label) {
        // The Try calls answer null when they refuse. The refusal is recorded at once, and null is
        // passed on to the caller.
        if (request == nullptr) {
            journal.push_back(label + ": refused");
            return request;
        }
        // Subscribing after the request call is early enough, because an idle loop takes up a new
        // request on a later frame and a busy one after the current work.
        _connections.push_back(
            request->Entered().Add([this, label] { journal.push_back(label + ": entered"); }));
        _connections.push_back(
            request->Canceled().Add([this, label] { journal.push_back(label + ": canceled"); }));
        _connections.push_back(
            request->Exited().Add([this, label] { journal.push_back(label + ": exited"); }));
        return request;
    }

    // Work that needs no waiting runs before this returns, so scripts often check the journal
    // without a Step. A second call, made after a loop has ended, replaces the earlier task in
    // run.
    void Start() { run = machine->ExecuteAsync(loopSource.Token()); }

    // Must stay ahead of the states: they keep a reference to it, and members are built in
    // declaration order and destroyed in reverse.
    Journal journal;
    std::shared_ptr<X> x = std::make_shared<X>(journal);
    std::shared_ptr<Y> y = std::make_shared<Y>(journal);
    std::shared_ptr<Z> z = std::make_shared<Z>(journal);
    std::shared_ptr<S> s = std::make_shared<S>(journal);
    std::shared_ptr<Plain> plain = std::make_shared<Plain>(journal);
    std::shared_ptr<TableStateResolver> resolver = std::make_shared<TableStateResolver>();
    std::shared_ptr<ApplicationUI> machine = std::make_shared<ApplicationUI>(resolver);
    Platform::CancellationTokenSource loopSource;
    Platform::Task<> run;

private:
    std::vector<Platform::EventConnection> _connections;
};

// Turns a task's outcome into a line for the journal by letting Result() rethrow the stored
// failure. An exception of a class other than E gives a fixed marker, so a wrong type does not
// pass for the expected text.
template <class E> std::string FailureText(const Platform::Task<>& task) {
    try {
        task.Result();
    } catch (const E& error) {
        return error.what();
    } catch (...) {
        return "other failure";
    }
    return "no failure";
}

// Expected is the complete journal, not an excerpt. Name becomes part of the test name, so it must
// be unique and keep to letters, digits and underscores, as GoogleTest demands.
struct Scenario {
    const char* Name;
    std::function<void(MachineTest&)> Script;
    Journal Expected;
};

// Test listings show the scenario's name instead of its bytes.
void PrintTo(const Scenario& scenario, std::ostream* stream) {
    *stream << scenario.Name;
}

// Adds the parameter on top of MachineTest, so plain TEST_F tests can use the same fixture without
// one.
class MachineScenario : public MachineTest, public testing::WithParamInterface<Scenario> {};

// In the expected lists "X(1)" is the start of X's work with payload 1 and "X exit" its exit,
// while lines with a colon, such as "x: entered", are request events under the label given to
// Watch.
const Scenario Scenarios[] = {
    {"RequestBeforeStartRunsWhenLoopStarts",
     [](MachineTest& t) {
         t.Watch(t.machine->RequestTransition<X>(1), "x");
         // Frames pass without a loop and must leave no line. The request then runs inside Start,
         // with no further Step.
         t.Step(3);
         t.journal.push_back("start");
         t.Start();
     },
     {"start", "x: entered", "X(1)"}},

    {"ReplacingTransitionFollowsTheTenSteps",
     [](MachineTest& t) {
         // The local connection keeps the subscription for the length of the script, which is also
         // as long as the captured fixture reference is needed.
         auto connection = t.machine->CurrentRequestChanged().Add([&t] {
             const auto current = t.machine->CurrentRequest();
             t.journal.push_back(std::string("changed to ") + std::string(current->GetStateType().Name()));
         });
         // X ends at once and gives way to Y inside Start, while Y keeps working, so the forced
         // request below meets a busy state.
         t.y->Mode = Work::UntilCancelled;
         t.Watch(t.machine->RequestTransition<X>(1), "x");
         t.Watch(t.machine->RequestTransition<Y>(2), "y");
         t.Start();
         t.journal.push_back("force");
         t.Watch(t.machine->RequestTransition<Z>(3, true), "z");
         t.Step();
         t.journal.push_back("undo");
         // This request is not watched, so "changed to Y" is followed directly by "Y(2)" with no
         // entered line. Y then waits again, and the fixture's teardown ends it.
         t.machine->Undo();
         t.Step();
     },
     {"changed to X", "x: entered", "X(1)",        "X exit",    "x: exited",    "changed to Y", "y: entered",
      "Y(2)",         "force",      "y: canceled", "Y exit",    "y: exited",    "changed to Z", "z: entered",
      "Z(3)",         "undo",       "Z exit",      "z: exited", "changed to Y", "Y(2)"}},

    {"UndoReplaysHistoryWithOldPayloadsWithoutRecordingTheLeftState",
     [](MachineTest& t) {
         t.machine->RequestTransition<X>(1);
         t.machine->RequestTransition<Y>(2);
         t.machine->RequestTransition<Z>(3);
         t.Start();
         t.journal.push_back("undo");
         // The history holds X(1) and Y(2) at this point. Undo takes Y(2) and does not record Z;
         // otherwise the second undo would lead back to Z instead of X(1).
         t.Watch(t.machine->Undo(), "y again");
         t.Step();
         t.journal.push_back("undo");
         t.Watch(t.machine->Undo(), "x again");
         t.Step();
         try {
             // Both entries are used up, so this call must throw. The error's text goes into the
             // journal and names the machine's class.
             t.machine->Undo();
         } catch (const EmptyHistoryException& error) {
             t.journal.push_back(error.what());
         }
     },
     {"X(1)", "X exit", "Y(2)", "Y exit", "Z(3)", "undo", "Z exit", "y again: entered", "Y(2)", "undo",
      "Y exit", "y again: exited", "x again: entered", "X(1)",
      "State machine \"ApplicationUI\" has an empty history."}},

    {"UndoGivesTheStateItsEarlierPayloadAgain",
     [](MachineTest& t) {
         t.machine->RequestTransition<X>(1);
         // RequestTransition accepts the state that is already current. Undo must then give
         // payload 1, although the shared X object last ran with 2, so the payload has to be kept
         // with the history entry.
         t.machine->RequestTransition<X>(2);
         t.Start();
         t.machine->Undo();
         t.Step();
     },
     {"X(1)", "X exit", "X(2)", "X exit", "X(1)"}},

    {"HistoryOfTwentyDropsTheOldestOfTwentyOneExits",
     [](MachineTest& t) {
         // Payloads 0 to 21 make 22 runs and 21 exits, since Y(21) stays current. The history
         // keeps 20 of them, so X(0) falls out and Y(1) is the oldest left.
         for (int index = 0; index <= 21; ++index) {
             if (index % 2 == 0) {
                 t.machine->RequestTransition<X>(index);
             } else {
                 t.machine->RequestTransition<Y>(index);
             }
         }
         t.Start();
         t.journal.clear();
         int undone = 0;
         // Each call takes its history entry immediately and only queues the run. That is why the
         // loop ends after 20 calls with no frame in between, and why "undone 20" comes before the
         // first replayed state.
         while (t.machine->TryUndo() != nullptr) {
             ++undone;
         }
         t.journal.push_back("undone " + std::to_string(undone));
         t.Step();
         // Only the states' runs, newest history entry first.
         std::erase_if(t.journal, [](const std::string& line) { return line.ends_with(" exit"); });
     },
     {"undone 20", "X(20)", "Y(19)", "X(18)", "Y(17)", "X(16)", "Y(15)", "X(14)", "Y(13)", "X(12)", "Y(11)",
      "X(10)",     "Y(9)",  "X(8)",  "Y(7)",  "X(6)",  "Y(5)",  "X(4)",  "Y(3)",  "X(2)",  "Y(1)"}},

    {"ForcedRequestCancelsRunningStateAndDropsTheQueue",
     [](MachineTest& t) {
         t.s->Mode = Work::UntilCancelled;
         t.Watch(t.machine->RequestTransition<S>(0), "s");
         t.Start();
         t.Step();
         t.Watch(t.machine->RequestTransition<X>(1), "r1");
         t.Watch(t.machine->RequestTransition<Y>(2), "r2");
         // Two frames go by with S still busy, which shows that r1 and r2 wait without being
         // touched.
         t.Step(2);
         t.journal.push_back("force");
         // The cancellations happen inside this call, the running state first and then the queue
         // in order, as "forced queued" comes after them. The exit of S and the entry of Z wait
         // for the next Step.
         t.Watch(t.machine->RequestTransition<Z>(3, true), "forced");
         t.journal.push_back("forced queued");
         t.Step();
         // The cancelled S was entered and so can be returned to, while r1 and r2 never ran and
         // are absent from the history.
         t.machine->Undo();
         t.Step();
     },
     {"s: entered", "S(0)", "force", "s: canceled", "r1: canceled", "r2: canceled", "forced queued", "S exit",
      "s: exited", "forced: entered", "Z(3)", "Z exit", "forced: exited", "S(0)"}},

    {"RequestsMadeByARunningStateWaitForItsEndAndKeepTheirOrder",
     [](MachineTest& t) {
         t.s->Mode = Work::UntilReleased;
         // The requests are made from within S's own work. They must not cut it short, and X has
         // to run before Y once S has ended.
         t.s->OnExecute = [&t](int) {
             t.machine->RequestTransition<X>(1);
             t.machine->RequestTransition<Y>(2);
         };
         t.machine->RequestTransition<S>(0);
         t.Start();
         t.Step(3);
         t.journal.push_back("release");
         // No Step follows: the loop carries on inside Release() and takes both queued requests
         // before it returns.
         t.s->Release();
     },
     {"S(0)", "release", "S exit", "X(1)", "X exit", "Y(2)"}},

    {"TryRequestRefusesOnlyTheCurrentState",
     [](MachineTest& t) {
         t.s->Mode = Work::UntilReleased;
         t.machine->RequestTransition<S>(0);
         t.Start();
         // Forcing does not help against the refusal, and S is not cancelled by the attempt.
         t.Watch(t.machine->TryRequestTransition<S>(1, true), "s forced while running");
         t.Watch(t.machine->TryRequestTransition<X>(1), "x first");
         // Accepted although an X already waits in the queue, because only the current state
         // counts.
         t.Watch(t.machine->TryRequestTransition<X>(2), "x queued again");
         t.s->Release();
         // Releasing S has let both X requests run, so X is now current and this one is refused. S
         // has been left by then and can be requested again.
         t.Watch(t.machine->TryRequestTransition<X>(3), "x current");
         t.Watch(t.machine->TryRequestTransition<S>(4), "s after");
         t.Step();
     },
     {"S(0)", "s forced while running: refused", "S exit", "x first: entered", "X(1)", "X exit",
      "x first: exited", "x queued again: entered", "X(2)", "x current: refused", "X exit",
      "x queued again: exited", "s after: entered", "S(4)"}},

    {"CancelWhileBusyCancelsTheStateAndEndsTheLoopNormally",
     [](MachineTest& t) {
         t.s->Mode = Work::UntilCancelled;
         t.Watch(t.machine->RequestTransition<S>(0), "s");
         t.Start();
         t.Step();
         // With a state at work, the cancellation goes to that state and the loop ends as a
         // success before Cancel returns. No exit is recorded for S. The idle case below ends as
         // cancelled instead.
         t.loopSource.Cancel();
         t.journal.push_back(t.run.IsCompletedSuccessfully() ? "loop ended" : "loop still running");
     },
     {"s: entered", "S(0)", "s: canceled", "loop ended"}},

    {"CancelWhileIdleEndsTheLoopAsCancelled",
     [](MachineTest& t) {
         t.Start();
         t.Step(2);
         t.loopSource.Cancel();
         t.journal.push_back(t.run.IsCanceled() ? "loop cancelled" : "loop not cancelled");
     },
     {"loop cancelled"}},

    {"EmptyHistoryUndoWithForceCancelsNothing",
     [](MachineTest& t) {
         t.s->Mode = Work::UntilCancelled;
         t.Watch(t.machine->RequestTransition<S>(0), "s");
         t.Start();
         t.Watch(t.machine->RequestTransition<X>(1), "x");
         // Both undo forms must check the history before they act on the force flag. If they
         // cancelled first, "s: canceled" and "x: canceled" would appear in the journal.
         t.Watch(t.machine->TryUndo(true), "try undo");
         try {
             t.machine->Undo(true);
         } catch (const EmptyHistoryException&) {
             t.journal.push_back("undo failed");
         }
         t.Step();
     },
     {"s: entered", "S(0)", "try undo: refused", "undo failed"}},

    {"MissingStateFailsBeforeAnythingIsCancelled",
     [](MachineTest& t) {
         t.s->Mode = Work::UntilCancelled;
         t.Watch(t.machine->RequestTransition<S>(0), "s");
         t.Start();
         t.Watch(t.machine->RequestTransition<X>(1), "x");
         try {
             // The state is looked up before the force flag takes effect, so a failed request
             // leaves the running S and the queued X alone.
             t.machine->RequestTransition<Missing>(0, true);
         } catch (const StateNotFoundException& error) {
             t.journal.push_back(error.what());
         }
         t.Step();
     },
     {"s: entered", "S(0)", "State \"Missing\" not found"}},

    {"FailedStateStaysCurrentAndIsExitedByTheNextRun",
     [](MachineTest& t) {
         t.x->Mode = Work::Throws;
         t.Watch(t.machine->RequestTransition<X>(1), "x");
         t.Start();
         t.journal.push_back(FailureText<std::runtime_error>(t.run));
         // A state whose work threw has still been entered and remains current. Its exit is left
         // to the next run of the loop.
         t.journal.push_back(t.machine->CurrentRequest()->InState() ? "x in state" : "x left");
         t.machine->RequestTransition<Y>(2);
         // After a failure the machine can be started again. The new run first exits X and then
         // enters Y.
         t.Start();
         t.machine->Undo();
         // Set before the Step that runs the undone request, so that X completes this time instead
         // of ending the second loop as well.
         t.x->Mode = Work::Completes;
         t.Step();
     },
     {"x: entered", "X(1)", "X failed", "x in state", "X exit", "x: exited", "Y(2)", "Y exit", "X(1)"}},

    {"FailedExitKeepsTheStateAndCancelsTheTakenRequest",
     [](MachineTest& t) {
         t.x->ExitThrows = true;
         t.Watch(t.machine->RequestTransition<X>(1), "x");
         t.Start();
         t.Watch(t.machine->RequestTransition<Y>(2), "y");
         // The loop has already taken Y from the queue when X's exit throws. Y is therefore
         // cancelled rather than left pending, and X stays current with no exited event.
         t.Step();
         t.journal.push_back(FailureText<std::runtime_error>(t.run));
         t.journal.push_back(t.machine->CurrentRequest()->InState() ? "x in state" : "x left");
     },
     {"x: entered", "X(1)", "X exit", "y: canceled", "X exit failed", "x in state"}},

    {"DisposeWhileBusyEndsLoopCancelsStateAndDropsQueue",
     [](MachineTest& t) {
         t.s->Mode = Work::UntilCancelled;
         t.Watch(t.machine->RequestTransition<S>(0), "s");
         t.Start();
         t.Watch(t.machine->RequestTransition<X>(1), "x");
         t.machine->Dispose();
         // Disposing twice must be harmless: OnDispose runs once, which the counter in
         // ApplicationUI shows.
         t.machine->Dispose();
         t.journal.push_back(t.run.IsCompletedSuccessfully() ? "loop ended" : "loop still running");
         t.journal.push_back("disposed " +
                             std::to_string(static_cast<ApplicationUI&>(*t.machine).DisposeCalls));
         // The refusal arrives as a faulted task and not as an exception from the call, so it has
         // to be read from the result.
         Platform::Task<> again = t.machine->ExecuteAsync({});
         t.journal.push_back(FailureText<Platform::ObjectDisposedException>(again) != "no failure" &&
                                     again.IsFaulted()
                                 ? "restart refused"
                                 : "restarted");
         t.Step();
     },
     {"s: entered", "S(0)", "s: canceled", "x: canceled", "loop ended", "disposed 1", "restart refused"}},

    {"DisposeWhileIdleEndsTheLoop",
     [](MachineTest& t) {
         t.Start();
         t.Step();
         t.machine->Dispose();
         // Asks only whether the loop is over, whereas the busy case above demands a successful
         // end.
         t.journal.push_back(t.run.IsCompleted() ? "loop ended" : "loop still running");
         t.Step();
     },
     {"loop ended"}},

    {"CurrentRequestChangesBeforeTheRequestEnters",
     [](MachineTest& t) {
         // Listeners already see the new request through CurrentRequest() while its InState() is
         // still false, so they must not take the change as proof of entry.
         auto connection = t.machine->CurrentRequestChanged().Add([&t] {
             const auto current = t.machine->CurrentRequest();
             t.journal.push_back(std::string("changed, in state ") + (current->InState() ? "true" : "false"));
         });
         t.Watch(t.machine->RequestTransition<X>(1), "x");
         t.Start();
     },
     {"changed, in state false", "x: entered", "X(1)"}},

    {"PayloadlessStateServesEveryRequestWithOneObject",
     [](MachineTest& t) {
         t.machine->RequestTransition<Plain>();
         t.machine->RequestTransition<Plain>();
         // Accepted because nothing is current before the loop starts, even with two Plain
         // requests already queued.
         t.Watch(t.machine->TryRequestTransition<Plain>(), "third");
         t.Start();
         // Now Plain is current and the request is refused, so the count stays at 3. Plain keeps
         // the default exit, hence no exit lines in the list.
         t.Watch(t.machine->TryRequestTransition<Plain>(), "while current");
         t.journal.push_back("runs " + std::to_string(t.plain->Runs));
     },
     {"Plain", "Plain", "third: entered", "Plain", "while current: refused", "runs 3"}},
};

TEST_P(MachineScenario, Journal) {
    // Whole lists are compared, so an extra, missing or misplaced line fails the scenario.
    GetParam().Script(*this);
    EXPECT_EQ(journal, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(StateMachine, MachineScenario, testing::ValuesIn(Scenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return info.param.Name; });

TEST_F(MachineTest, SecondRunFailsWhileTheFirstGoesOn) {
    s->Mode = Work::UntilReleased;
    machine->RequestTransition<S>(0);
    Start();
    // The second start fails through its own task and must not disturb the first loop, which goes
    // on to run X below.
    Platform::Task<> second = machine->ExecuteAsync({});
    EXPECT_EQ(FailureText<Platform::InvalidOperationException>(second), "Already running");
    s->Release();
    machine->RequestTransition<X>(1);
    Step();
    EXPECT_EQ(journal, (Journal{"S(0)", "S exit", "X(1)"}));
    EXPECT_FALSE(run.IsCompleted());

    // The first loop is still running here, yet the answer is a cancelled task and not "Already
    // running": a token cancelled beforehand is checked first.
    Platform::CancellationTokenSource cancelled;
    cancelled.Cancel();
    EXPECT_TRUE(machine->ExecuteAsync(cancelled.Token()).IsCanceled());
}

TEST_F(MachineTest, MachineDestroyedWhileItsStateIgnoresTheTokenEndsItsLoopSafely) {
    x->Mode = Work::IgnoresToken;
    // A separate machine is used because the fixture holds on to its own. It shares the fixture's
    // resolver, so its X is the fixture's x.
    auto own = std::make_shared<ApplicationUI>(resolver);
    own->RequestTransition<X>(0);
    Platform::Task<> ownRun = own->ExecuteAsync({});
    Step(2);
    ASSERT_EQ(journal, (Journal{"X(0)"}));

    // The state ignores its token, so the loop is still waiting for it after the machine's last
    // reference here is gone. It has to finish later without the machine.
    own.reset();
    EXPECT_FALSE(ownRun.IsCompleted()) << "the state still runs, whatever the machine";
    x->Release();
    Step(2);
    EXPECT_TRUE(ownRun.IsCompleted());
    // The two remaining owners are the fixture's member and the resolver's table. A higher count
    // would mean that the ended loop still holds the state.
    EXPECT_EQ(x.use_count(), 2) << "the ended loop lets go of the state";
}

// A missing resolver and a second argument of 0 must both fail in the constructor, before a
// machine exists.
TEST(StateMachineConstruction, RejectsMissingResolverAndBadCapacity) {
    try {
        ApplicationUI machine(nullptr);
        FAIL() << "no exception";
    } catch (const Platform::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "stateResolver");
    }
    EXPECT_THROW(ApplicationUI(std::make_shared<TableStateResolver>(), 0),
                 Platform::ArgumentOutOfRangeException);
}

// The table answers a request for Missing with an X. They are sibling classes under
// RecordingState, so the machine has to check the cast and report it as such, not as a missing
// state.
TEST_F(MachineTest, ResolverGivingAnotherClassFailsWithInvalidCast) {
    resolver->AddAs<Missing>(x);
    EXPECT_THROW(machine->RequestTransition<Missing>(1), Platform::InvalidCastException);
}

} // namespace Companion::Veltrane::Tests

namespace Companion::Veltrane::Tests {

// The typed form gives null for an unknown state but throws when the object found is of another
// class. The form taking a StateType has no class to check against and returns the same X for
// Missing.
TEST(StateResolverExtensionsTryResolve, GivesTheStateOrNullAndRejectsAnotherClass) {
    TableStateResolver resolver;
    Journal journal;
    auto x = std::make_shared<X>(journal);
    resolver.Add(x);
    resolver.AddAs<Missing>(x);
    EXPECT_EQ(StateResolverExtensions::TryResolve<X>(resolver), x);
    EXPECT_EQ(StateResolverExtensions::TryResolve<Y>(resolver), nullptr);
    EXPECT_THROW(StateResolverExtensions::TryResolve<Missing>(resolver), Platform::InvalidCastException);

    EXPECT_EQ(StateResolverExtensions::TryResolve(resolver, StateType::Of<X>()), x);
    EXPECT_EQ(StateResolverExtensions::TryResolve(resolver, StateType::Of<Missing>()), x);
    EXPECT_EQ(StateResolverExtensions::TryResolve(resolver, StateType::Of<Y>()), nullptr);
}

} // namespace Companion::Veltrane::Tests
