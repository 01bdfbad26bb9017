/*
 * Checks the producing end of a task: a source is completed once with a result, an exception or a
 * cancellation, and its task shows that outcome from then on. Copies of a source act on the same
 * task. If the last copy goes away without completing it, the task is cancelled instead of being
 * left pending.
 */
#include "Platform/Async/TaskCompletionSource.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Platform {
namespace {

TEST(TaskCompletionSourceTest, FirstCompletionWinsAndLaterOnesAreIgnored) {
    using Completion = std::function<bool(TaskCompletionSource<int>&)>;
    // The three ways to complete share one signature, so each can serve both as the first attempt
    // and as a later one.
    const Completion result = [](TaskCompletionSource<int>& source) { return source.TrySetResult(7); };
    const Completion fault = [](TaskCompletionSource<int>& source) {
        return source.TrySetException(std::make_exception_ptr(IOException("late")));
    };
    const Completion cancel = [](TaskCompletionSource<int>& source) { return source.TrySetCanceled(); };
    struct Case {
        const char* name;
        Completion first;
        bool succeeded;
        bool faulted;
        bool canceled;
    };
    const Case cases[] = {
        {"result", result, true, false, false},
        {"exception", fault, false, true, false},
        {"cancellation", cancel, false, false, true},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        TaskCompletionSource<int> source;
        Task<int> task = source.Task();
        EXPECT_TRUE(item.first(source));
        // Three first completions times three later ones gives nine pairs, including a repeat of
        // the same kind. A refused attempt reports false and must leave the first outcome
        // untouched.
        for (const Completion& second : {result, fault, cancel}) {
            EXPECT_FALSE(second(source));
        }
        EXPECT_EQ(task.IsCompletedSuccessfully(), item.succeeded);
        EXPECT_EQ(task.IsFaulted(), item.faulted);
        EXPECT_EQ(task.IsCanceled(), item.canceled);
    }
}

TEST(TaskCompletionSourceTest, CopiesShareOneTask) {
    TaskCompletionSource<std::string> source;
    TaskCompletionSource<std::string> copy = source;
    EXPECT_TRUE(copy.TrySetResult("shared"));
    // The value set through the copy is read through the original, which is also refused a second
    // completion.
    EXPECT_EQ(source.Task().Result(), "shared");
    EXPECT_FALSE(source.TrySetResult("again"));
}

TEST(TaskCompletionSourceTest, TaskOfAnAbandonedSourceIsCancelled) {
    Task<> task;
    {
        TaskCompletionSource<> source;
        // The task outlives its source here. No one is left who could complete it, so a waiter
        // would otherwise hang.
        task = source.Task();
        EXPECT_FALSE(task.IsCompleted());
    }
    EXPECT_TRUE(task.IsCanceled());
}

} // namespace
} // namespace Platform
