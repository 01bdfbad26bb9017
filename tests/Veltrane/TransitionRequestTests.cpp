/*
 * Runs waits on a transition request through a table of event orders, then checks the request's
 * own flags, events and null handling. Each table row puts a request into a starting state, starts
 * an enter or exit wait, triggers an event if the row has one, and compares the outcome as text
 * after one loop step. Two further tests work without the loop: one records events as they fire,
 * the other calls the waits with no request.
 */
#include "MachineHarness.h"
#include "Platform/Core/Exceptions.h"
#include "Support/PlayerLoopFixture.h"
#include "Veltrane/TransitionRequestExtensions.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Companion::Veltrane::Tests {

// Reduces a task to text so that one table column can hold every expected end. The message is kept
// because it tells two cancellations apart: a request already cancelled before the wait, and one
// cancelled while the wait ran. An exception of another type is not caught here and fails the
// test.
std::string OutcomeOf(const Platform::Task<>& task) {
    if (!task.IsCompleted()) {
        return "running";
    }
    if (task.IsCompletedSuccessfully()) {
        return "completed";
    }
    try {
        task.Result();
    } catch (const Platform::OperationCanceledException& error) {
        return std::string("cancelled: ") + error.what();
    }
    return "failed";
}

struct WaitCase {
    const char* Name;
    bool Entering;
    // Brings the request to where the wait starts.
    std::function<void(TransitionRequest&)> Before;
    // Happens while the wait runs.
    std::function<void(TransitionRequest&, Platform::CancellationTokenSource&)> During;
    // Compared with OutcomeOf after a single step, so "running" means still waiting at that
    // moment, not for good.
    std::string Expected;
};

const WaitCase WaitCases[] = {
    {"EnterOnEnteredRequestCompletesAtOnce", true, [](TransitionRequest& r) { r.Enter(); }, nullptr,
     "completed"},
    {"EnterOnPendingRequestCompletesWhenEntered", true, nullptr,
     [](TransitionRequest& r, Platform::CancellationTokenSource&) { r.Enter(); }, "completed"},
    {"EnterOnPendingRequestDroppedLaterEndsCancelled", true, nullptr,
     [](TransitionRequest& r, Platform::CancellationTokenSource&) { r.Cancel(); },
     "cancelled: The operation was canceled."},
    {"EnterOnDroppedRequestFails", true, [](TransitionRequest& r) { r.Cancel(); }, nullptr,
     "cancelled: Transition request is cancelled"},
    {"EnterOnExitedRequestCompletesAtOnce", true,
     [](TransitionRequest& r) {
         // InState() is false again by the time the wait starts, yet the enter wait must complete:
         // having been entered once is enough.
         r.Enter();
         r.Exit();
     },
     nullptr, "completed"},
    {"EnterEndsWithCallerToken", true, nullptr,
     [](TransitionRequest&, Platform::CancellationTokenSource& caller) { caller.Cancel(); },
     "cancelled: The operation was canceled."},
    {"EnterWithoutEventKeepsWaiting", true, nullptr, nullptr, "running"},
    {"ExitOnRequestInStateWaitsForExit", false, [](TransitionRequest& r) { r.Enter(); },
     [](TransitionRequest& r, Platform::CancellationTokenSource&) { r.Exit(); }, "completed"},
    {"ExitOnRequestInStateDoesNotCompleteAtOnce", false, [](TransitionRequest& r) { r.Enter(); }, nullptr,
     "running"},
    {"ExitOnExitedRequestCompletesAtOnce", false,
     [](TransitionRequest& r) {
         // Exit wins over cancellation here. The same steps without Exit(), in the next row, must
         // end as cancelled.
         r.Enter();
         r.Cancel();
         r.Exit();
     },
     nullptr, "completed"},
    {"ExitOnCancelledRequestInStateFails", false,
     [](TransitionRequest& r) {
         r.Enter();
         r.Cancel();
     },
     nullptr, "cancelled: Transition request is cancelled"},
    {"ExitEndsWhenCancelledMeanwhile", false, [](TransitionRequest& r) { r.Enter(); },
     [](TransitionRequest& r, Platform::CancellationTokenSource&) { r.Cancel(); },
     "cancelled: The operation was canceled."},
};

class TransitionRequestWaits : public Testing::PlayerLoopFixture,
                               public testing::WithParamInterface<WaitCase> {};

TEST_P(TransitionRequestWaits, EndAsExpected) {
    const WaitCase& test = GetParam();
    auto request = std::make_shared<TransitionRequest>(StateType::Of<X>());
    if (test.Before) {
        test.Before(*request);
    }
    Platform::CancellationTokenSource caller;
    Platform::Task<> wait = test.Entering
                                ? TransitionRequestExtensions::WaitEnterAsync(request, caller.Token())
                                : TransitionRequestExtensions::WaitExitAsync(request, caller.Token());
    // Runs after the wait has started; moved above it, the event would turn a "during" row into a
    // "before" row.
    if (test.During) {
        test.During(*request, caller);
    }
    Step();
    EXPECT_EQ(OutcomeOf(wait), test.Expected);
    // The wait leaves no handler behind once it ended.
    if (wait.IsCompleted()) {
        EXPECT_FALSE(request->Entered().HasHandlers());
        EXPECT_FALSE(request->Exited().HasHandlers());
        EXPECT_FALSE(request->Canceled().HasHandlers());
    }
    // Ends the waits that rows expect to be "running", so no row leaves one pending. For waits
    // already over, it only confirms they stay completed.
    caller.Cancel();
    EXPECT_TRUE(wait.IsCompleted());
}

// The row name becomes part of the test name, so it must be unique and use only letters and
// digits, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(Waits, TransitionRequestWaits, testing::ValuesIn(WaitCases),
                         [](const testing::TestParamInfo<WaitCase>& info) { return info.param.Name; });

// Each handler writes down InState() as it fires, which proves the flag changes before the event:
// "entered 1" but "exited 0". Cancelling leaves the request in its state, hence "canceled 1".
TEST(TransitionRequest, FlagsAndEventsFollowEnterCancelExit) {
    TransitionRequest request(StateType::Of<X>());
    std::vector<std::string> events;
    auto entered =
        request.Entered().Add([&] { events.push_back("entered " + std::to_string(request.InState())); });
    auto canceled =
        request.Canceled().Add([&] { events.push_back("canceled " + std::to_string(request.InState())); });
    auto exited =
        request.Exited().Add([&] { events.push_back("exited " + std::to_string(request.InState())); });
    request.Enter();
    request.Cancel();
    EXPECT_TRUE(request.InState());
    request.Exit();
    EXPECT_TRUE(request.IsCancelled());
    EXPECT_EQ(events, (std::vector<std::string>{"entered 1", "canceled 1", "exited 0"}));
    EXPECT_EQ(request.GetStateType().Name(), "X");
}

TEST(TransitionRequestExtensions, NullRequestFailsNamingRequest) {
    for (bool entering : {true, false}) {
        try {
            // The returned task is dropped, so the exception has to come from the call itself; one
            // stored in the task would reach ADD_FAILURE.
            entering ? TransitionRequestExtensions::WaitEnterAsync(nullptr)
                     : TransitionRequestExtensions::WaitExitAsync(nullptr);
            ADD_FAILURE() << "no exception";
        } catch (const Platform::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), "request");
        }
    }
}

} // namespace Companion::Veltrane::Tests
