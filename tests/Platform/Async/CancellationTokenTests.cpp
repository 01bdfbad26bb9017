/*
 * Checks cancellation from both sides: sources that cancel, and the tokens and registrations
 * handed out from them. A test registers callbacks that record their calls, cancels or disposes
 * something, then compares the record with the expected order and count. Copies of a source share
 * one state, so cancelling through a copy, a linked parent or another thread reaches the same
 * callbacks. The last two tests use real threads to pin down where a callback runs and what
 * Dispose guarantees while one is running.
 */
#include "Platform/Async/CancellationToken.h"
#include "Platform/Core/Exceptions.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace {

TEST(CancellationTokenTest, NoneNeverCancels) {
    CancellationToken none = CancellationToken::None();
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
    int calls = 0;
    // Registering on a token that cannot be cancelled is allowed and hands back a registration,
    // but the callback is not run at once as it would be on a cancelled token.
    CancellationTokenRegistration registration = none.Register([&] { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(CancellationTokenTest, CancelRunsCallbacksOnceInReverseOrder) {
    CancellationTokenSource source;
    // The copy refers to the same state as the source, so the first Cancel below, made through the
    // copy, must reach callbacks registered through the original.
    CancellationTokenSource copy = source;
    std::vector<int> calls;
    CancellationTokenRegistration first = source.Token().Register([&] { calls.push_back(1); });
    CancellationTokenRegistration second = source.Token().Register([&] { calls.push_back(2); });

    copy.Cancel();
    source.Cancel();

    // Registered as 1 then 2, the callbacks run as 2 then 1. Two entries rather than four show
    // that the second Cancel ran nothing again.
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
    EXPECT_TRUE(source.IsCancellationRequested());
    EXPECT_TRUE(source.Token().IsCancellationRequested());
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(CancellationTokenTest, RegisteringOnACancelledTokenRunsAtOnce) {
    CancellationTokenSource source;
    source.Cancel();
    int calls = 0;
    // Cancellation has already happened, so Register itself runs the callback before it returns.
    // Code that registers must be ready for this, for instance by not holding a lock the callback
    // needs.
    CancellationTokenRegistration registration = source.Token().Register([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(CancellationTokenTest, DisposedRegistrationIsNotCalled) {
    CancellationTokenSource source;
    std::vector<std::string> calls;
    CancellationTokenRegistration kept = source.Token().Register([&] { calls.push_back("kept"); });
    CancellationTokenRegistration disposed = source.Token().Register([&] { calls.push_back("disposed"); });
    {
        // The registration is destroyed at the closing brace, which removes its callback just as
        // Dispose does. A caller that lets a registration go therefore loses the callback.
        CancellationTokenRegistration scoped = source.Token().Register([&] { calls.push_back("scoped"); });
    }
    disposed.Dispose();
    // Disposing twice must be harmless, since an explicit Dispose is normally followed by the one
    // in the destructor.
    disposed.Dispose();

    source.Cancel();

    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
}

TEST(CancellationTokenTest, CallbackMayDisposeALaterRegistration) {
    CancellationTokenSource source;
    std::vector<int> calls;
    CancellationTokenRegistration runsLast = source.Token().Register([&] { calls.push_back(1); });
    // Callbacks run in reverse order, so this one goes first even though it was registered second.
    // It disposes the other while Cancel is still working through the callbacks, so Cancel must
    // notice removals made midway and not run from a fixed list.
    CancellationTokenRegistration runsFirst = source.Token().Register([&] {
        calls.push_back(2);
        runsLast.Dispose();
    });
    source.Cancel();
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST(CancellationTokenTest, ThrowingCallbackDoesNotStopTheOthers) {
    CancellationTokenSource source;
    int calls = 0;
    CancellationTokenRegistration quiet = source.Token().Register([&] { ++calls; });
    // Registered last and so run first: the throw happens before the quiet callback has had its
    // turn. A count of 1 then proves that Cancel carried on and let the exception out only
    // afterwards.
    CancellationTokenRegistration loud = source.Token().Register([] { throw IOException("callback"); });
    EXPECT_THROW(source.Cancel(), IOException);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(source.IsCancellationRequested());
}

TEST(CancellationTokenTest, CancelAfterDisposeIsANoOp) {
    CancellationTokenSource source;
    int calls = 0;
    CancellationTokenRegistration registration = source.Token().Register([&] { ++calls; });
    // Disposing the source drops its callbacks and also stops a later Cancel from setting the
    // flag, so its tokens keep reporting that nothing was requested.
    source.Dispose();
    source.Cancel();
    EXPECT_FALSE(source.IsCancellationRequested());
    EXPECT_EQ(calls, 0);
}

TEST(CancellationTokenTest, LinkedSourceFollowsAnyParent) {
    struct Case {
        const char* name;
        // Also the index into the parents array when it is 0 or 1.
        int cancelParent; // -1: cancel the linked source itself
        bool parentAlreadyCancelled;
    };
    const Case cases[] = {
        {"first parent", 0, false},
        {"second parent", 1, false},
        {"parent cancelled before linking", 1, true},
        {"linked itself", -1, false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        CancellationTokenSource first;
        CancellationTokenSource second;
        // These are copies that share state with first and second, so cancelling parents[1]
        // cancels second.
        CancellationTokenSource parents[] = {first, second};
        if (item.parentAlreadyCancelled) {
            parents[item.cancelParent].Cancel();
        }
        // The default-constructed token has no source behind it. It must be accepted among the
        // parents without disturbing the links to the other two.
        CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource(
            {first.Token(), second.Token(), CancellationToken()});
        int calls = 0;
        // When a parent was cancelled before linking, the linked source is born cancelled, so this
        // registration runs the callback at once and calls is already 1 before the branches below.
        CancellationTokenRegistration registration = linked.Token().Register([&] { ++calls; });

        if (item.cancelParent < 0) {
            linked.Cancel();
        } else if (!item.parentAlreadyCancelled) {
            parents[item.cancelParent].Cancel();
        }

        EXPECT_TRUE(linked.IsCancellationRequested());
        EXPECT_EQ(calls, 1);
        // A linked source never cancels its parents.
        EXPECT_EQ(first.IsCancellationRequested(), item.cancelParent == 0);
    }
}

TEST(CancellationTokenTest, DisposedLinkedSourceIgnoresParents) {
    CancellationTokenSource parent;
    CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
    int calls = 0;
    CancellationTokenRegistration registration = linked.Token().Register([&] { ++calls; });
    // Disposing cuts the link to the parent, so the parent's Cancel no longer sets the linked flag
    // or runs the linked callbacks.
    linked.Dispose();
    parent.Cancel();
    EXPECT_FALSE(linked.IsCancellationRequested());
    EXPECT_EQ(calls, 0);
}

TEST(CancellationTokenTest, CancelFromAnotherThreadRunsCallbacksThere) {
    CancellationTokenSource source;
    std::thread::id calledOn;
    CancellationTokenRegistration registration =
        source.Token().Register([&] { calledOn = std::this_thread::get_id(); });
    // The thread works on its own copy of the source, which shares the state the callback was
    // registered with.
    std::thread canceller([source]() mutable { source.Cancel(); });
    // The id must be read before join, because a joined thread object reports the id of no thread.
    std::thread::id cancellerId = canceller.get_id();
    canceller.join();
    EXPECT_EQ(calledOn, cancellerId);
}

TEST(CancellationTokenTest, DisposeWaitsForACallbackRunningOnAnotherThread) {
    CancellationTokenSource source;
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    // Once entered, the callback blocks until release is set, which holds Cancel inside it on the
    // canceller thread.
    CancellationTokenRegistration registration = source.Token().Register([&] {
        entered = true;
        entered.notify_all();
        release.wait(false);
        finished = true;
    });
    std::thread canceller([source]() mutable { source.Cancel(); });
    // Makes sure the callback has started before Dispose is called; otherwise Dispose could remove
    // it first and finished would stay false. The wait returns at once if entered is already true,
    // so an early notification is not lost.
    entered.wait(false);
    // Release comes from a separate thread because this one is about to block in Dispose, which
    // waits for the callback to end.
    std::thread releaser([&] {
        release = true;
        release.notify_all();
    });

    registration.Dispose();

    // Whatever the interleaving, the callback has ended once Dispose returns.
    EXPECT_TRUE(finished.load());
    releaser.join();
    canceller.join();
}

} // namespace
} // namespace Platform
