/*
 * Checks where the failure of a task goes when nobody awaits it: to the handler given to Forget,
 * or else to the global unobserved-exception hook. The fixture installs a hook that records
 * messages, and the tests compare that record with what the handler received. Cancellation must
 * reach neither.
 */
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Platform {
namespace {

// An exception pointer can be examined only by rethrowing it. The argument must not be null and
// must hold something derived from std::exception, since other types would pass out of this
// function.
std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    }
}

// Suspends before throwing, so the caller receives a task that is still pending and the failure
// appears only once a frame has run.
Task<> FailNextFrame(std::string message) {
    Task<> frame = NextFrame();
    co_await frame;
    throw IOException(message);
}

class ForgetTest : public Testing::PlayerLoopFixture {
protected:
    // The hook is global and captures this, so it must not stay installed beyond the life of the
    // fixture.
    ForgetTest() {
        SetUnobservedExceptionHandler(
            [this](std::exception_ptr failure) { _unobserved.push_back(Describe(failure)); });
    }
    // Runs before _unobserved is destroyed, so no later failure can be written into a dead vector.
    ~ForgetTest() override { SetUnobservedExceptionHandler({}); }

    std::vector<std::string> _unobserved;
};

TEST_F(ForgetTest, RoutesFailuresToTheHandlerOrTheGlobalHook) {
    enum class Outcome { Success, Fault, Cancel };
    struct Case {
        const char* name;
        Outcome outcome;
        bool withHandler;
        std::vector<std::string> handled;
        std::vector<std::string> unobserved;
    };
    const Case cases[] = {
        {"success", Outcome::Success, true, {}, {}},
        {"fault to handler", Outcome::Fault, true, {"broken"}, {}},
        {"fault to hook", Outcome::Fault, false, {}, {"broken"}},
        {"cancellation is silent with handler", Outcome::Cancel, true, {}, {}},
        {"cancellation is silent without", Outcome::Cancel, false, {}, {}},
    };
    for (const Case& item : cases) {
        // Each outcome is tried with the task finished before Forget and after it, because a
        // finished task is dealt with inside the call and a pending one when it completes.
        for (bool completeFirst : {true, false}) {
            SCOPED_TRACE(std::string(item.name) + (completeFirst ? " (already done)" : " (pending)"));
            // One fixture serves the whole table, so messages from the previous round have to go.
            _unobserved.clear();
            std::vector<std::string> handled;
            // Stays empty when the case has no handler, which is what sends the failure to the
            // hook.
            std::function<void(std::exception_ptr)> handler;
            if (item.withHandler) {
                handler = [&handled](std::exception_ptr failure) { handled.push_back(Describe(failure)); };
            }
            TaskCompletionSource<int> source;
            auto complete = [&] {
                switch (item.outcome) {
                case Outcome::Success:
                    source.TrySetResult(1);
                    break;
                case Outcome::Fault:
                    source.TrySetException(std::make_exception_ptr(IOException("broken")));
                    break;
                case Outcome::Cancel:
                    source.TrySetCanceled();
                    break;
                }
            };
            if (completeFirst) {
                complete();
            }
            Forget(source.Task(), handler);
            if (!completeFirst) {
                complete();
            }
            // No frame is stepped before these checks: a completion made on the loop's thread
            // delivers its failure immediately.
            EXPECT_EQ(handled, item.handled);
            EXPECT_EQ(_unobserved, item.unobserved);
        }
    }
}

TEST_F(ForgetTest, ForgottenCoroutineRunsToItsEnd) {
    // The returned task is dropped here, yet the coroutine must stay alive while it waits for the
    // frame.
    Forget(FailNextFrame("later"));
    EXPECT_TRUE(_unobserved.empty());
    Step();
    EXPECT_EQ(_unobserved, (std::vector<std::string>{"later"}));
}

TEST_F(ForgetTest, ThrowingHandlerFallsBackToTheHook) {
    // The hook receives the handler's own exception, "handler", and not the original "first",
    // which the handler had already been given.
    Forget(Task<>::FromException(std::make_exception_ptr(IOException("first"))),
           [](std::exception_ptr) { throw IOException("handler"); });
    EXPECT_EQ(_unobserved, (std::vector<std::string>{"handler"}));
}

} // namespace
} // namespace Platform
