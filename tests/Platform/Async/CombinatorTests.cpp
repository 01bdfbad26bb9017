/*
 * Checks how several tasks are combined into one, with completion sources standing for inputs
 * whose finishing order the test controls. WhenAll waits for its inputs and gives their results by
 * argument position, or a single fault or cancellation; WhenAny settles with the first to finish.
 * Completions are made on the test's own thread, so the combined task can be inspected right after
 * each one without stepping the loop.
 */
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Async/WhenAny.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace Platform {
namespace {

class CombinatorTest : public Testing::PlayerLoopFixture {};

// Builds the exception pointer without throwing. The static type is kept, so a later rethrow can
// be caught as IOException.
std::exception_ptr Fault(const std::string& message) {
    return std::make_exception_ptr(IOException(message));
}

TEST_F(CombinatorTest, WhenAllGathersResultsInArgumentOrder) {
    TaskCompletionSource<int> first;
    TaskCompletionSource<int> second;
    // The third input is finished before WhenAll sees it, so it must be counted at once and not
    // waited for.
    Task<std::vector<int>> all =
        WhenAll(std::vector<Task<int>>{first.Task(), second.Task(), Task<int>::FromResult(3)});
    // The second input finishes before the first, yet the result is 1, 2, 3: values are placed by
    // position and not by time of arrival.
    second.TrySetResult(2);
    EXPECT_FALSE(all.IsCompleted());
    first.TrySetResult(1);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    // With nothing to wait for, the combined task is complete as soon as it is returned.
    EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());
}

TEST_F(CombinatorTest, WhenAllOfMixedTypesGivesATuple) {
    TaskCompletionSource<std::string> name;
    TaskCompletionSource<int> count;
    Task<std::tuple<std::string, int>> both = WhenAll(name.Task(), count.Task());
    count.TrySetResult(3);
    EXPECT_FALSE(both.IsCompleted());
    name.TrySetResult("partners");
    ASSERT_TRUE(both.IsCompleted());
    EXPECT_EQ(both.Result(), (std::tuple<std::string, int>("partners", 3)));

    TaskCompletionSource<int> failing;
    Task<std::tuple<std::string, int>> failed = WhenAll(Task<std::string>::FromResult("x"), failing.Task());
    // The other input already succeeded, so this fault is the last completion and decides the
    // outcome of the whole tuple.
    failing.TrySetException(Fault("feed"));
    EXPECT_TRUE(failed.IsFaulted());
}

TEST_F(CombinatorTest, WhenAllWaitsForEveryInputAndReportsTheFirstFault) {
    struct Case {
        const char* name;
        std::vector<int> outcomes; // 0 success, 1 fault, 2 cancelled; completed in reverse order
        bool faulted;
        bool canceled;
        const char* message;
    };
    // Because completion runs from the last index to the first, argument order and time order
    // differ. With 0, 1, 1 the fault of index 2 happens first, but "fault 1" is reported. With 2,
    // 1, 0 both a fault and a cancellation are present, and the fault decides.
    const Case cases[] = {
        {"all succeed", {0, 0, 0}, false, false, ""},
        {"first fault in argument order", {0, 1, 1}, true, false, "fault 1"},
        {"fault wins over earlier cancellation", {2, 1, 0}, true, false, "fault 1"},
        {"only cancellations", {0, 2, 0}, false, true, ""},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        std::vector<TaskCompletionSource<>> sources(item.outcomes.size());
        std::vector<Task<>> tasks;
        for (auto& source : sources) {
            tasks.push_back(source.Task());
        }
        Task<> all = WhenAll(tasks);
        // Testing before the decrement keeps the unsigned index from wrapping inside the body:
        // three sources give 2, 1, 0.
        for (std::size_t index = sources.size(); index-- > 0;) {
            // Holds before each completion, so a fault or cancellation seen early does not end the
            // wait while other inputs are still running.
            EXPECT_FALSE(all.IsCompleted());
            switch (item.outcomes[index]) {
            case 0:
                sources[index].TrySetResult();
                break;
            case 1:
                sources[index].TrySetException(Fault("fault " + std::to_string(index)));
                break;
            default:
                sources[index].TrySetCanceled();
                break;
            }
        }
        ASSERT_TRUE(all.IsCompleted());
        EXPECT_EQ(all.IsFaulted(), item.faulted);
        EXPECT_EQ(all.IsCanceled(), item.canceled);
        if (item.faulted) {
            try {
                all.Result();
                // Reached only if Result returned normally, which would otherwise let the case
                // pass without checking the message.
                ADD_FAILURE() << "no exception";
            } catch (const IOException& error) {
                EXPECT_STREQ(error.what(), item.message);
            }
        }
    }
}

TEST_F(CombinatorTest, WhenAnyGivesTheIndexOfTheFirstToFinish) {
    TaskCompletionSource<> first;
    TaskCompletionSource<> second;
    TaskCompletionSource<> third;
    Task<int> any = WhenAny(first.Task(), second.Task(), third.Task());
    EXPECT_FALSE(any.IsCompleted());
    // A fault counts as finishing. This form gives only the index, so the combined task itself
    // succeeds with 2 and the exception stays in the third task.
    third.TrySetException(Fault("third"));
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result(), 2);
    // Later completions must not replace the winner.
    second.TrySetResult();
    EXPECT_EQ(any.Result(), 2);
}

TEST_F(CombinatorTest, WhenAnyPrefersTheEarliestAlreadyFinished) {
    TaskCompletionSource<int> pending;
    // Two inputs are already done. The lower index wins, giving the pair of index 1 and value 10.
    std::vector<Task<int>> tasks = {pending.Task(), Task<int>::FromResult(10), Task<int>::FromResult(20)};
    Task<std::pair<int, int>> any = WhenAny(tasks);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result(), (std::pair<int, int>(1, 10)));

    // Cancellation counts as finishing too, so the cancelled task at index 0 beats the successful
    // one after it.
    Task<int> anyVoid = WhenAny(std::vector<Task<>>{Task<>::FromCanceled(), Task<>::CompletedTask()});
    EXPECT_EQ(anyVoid.Result(), 0);
}

TEST_F(CombinatorTest, WhenAnyWithValueRethrowsTheWinnersFault) {
    TaskCompletionSource<int> first;
    TaskCompletionSource<int> second;
    Task<std::pair<int, int>> any = WhenAny(std::vector<Task<int>>{first.Task(), second.Task()});
    // Here the result has to carry the winner's value, and a faulted winner has none, so the
    // combined task faults. The success of the first input comes too late to rescue it.
    second.TrySetException(Fault("lost"));
    first.TrySetResult(1);
    ASSERT_TRUE(any.IsFaulted());
    EXPECT_THROW(any.Result(), IOException);
}

TEST_F(CombinatorTest, WhenAnyOfNothingIsRefused) {
    // No input could ever win, so the call itself throws instead of returning a task that stays
    // pending. WhenAll, by contrast, accepts an empty list.
    EXPECT_THROW(WhenAny(std::vector<Task<>>{}), ArgumentException);
}

} // namespace
} // namespace Platform
