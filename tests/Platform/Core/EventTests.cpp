/*
 * Checks an event that calls its handlers in the order they were added, where each Add returns a
 * connection that removes its handler when disconnected or destroyed. Handlers record their calls
 * in a list or counter, which is then compared with what should have run. Changes made during an
 * invoke, throwing handlers, a connection that outlives its event and use from several threads are
 * covered.
 */
#include "Platform/Core/Event.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace {

TEST(Event, CallsHandlersInOrderUntilDisconnected) {
    Event<const std::string&, int> event;
    std::vector<std::string> calls;
    EventConnection first = event.Add([&](const std::string& text, int value) {
        calls.push_back("first " + text + std::to_string(value));
    });
    {
        const EventConnection scoped =
            event.Add([&](const std::string& text, int) { calls.push_back("scoped " + text); });
        event.Invoke("a", 1);
    }
    event("b", 2);
    first.Disconnect();
    // Disconnecting twice must be harmless.
    first.Disconnect();
    event.Invoke("c", 3);

    const std::vector<std::string> expected = {"first a1", "scoped a", "first b2"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(first.IsConnected());
    EXPECT_FALSE(event.HasHandlers());
}

TEST(Event, HandlersMayChangeTheEventWhileItIsInvoked) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared before the handlers because they refer to connections that exist only once Add has
    // returned.
    std::optional<EventConnection> self;
    std::optional<EventConnection> later;
    std::vector<EventConnection> added;

    self = event.Add([&] {
        calls.push_back("self");
        self->Disconnect();
    });
    const EventConnection remover = event.Add([&] {
        calls.push_back("remover");
        // Destroying the connection removes the handler, and in the second invoke there is nothing
        // left to reset.
        later.reset();
        // Adds only once. The connection is stored because dropping it would remove the new
        // handler at once.
        if (added.empty()) {
            added.push_back(event.Add([&] { calls.push_back("added"); }));
        }
    });
    later = event.Add([&] { calls.push_back("later"); });

    event.Invoke();
    event.Invoke();

    // "later" was removed before its turn and is skipped; "added" waits for
    // the next invoke; "self" ran once.
    const std::vector<std::string> expected = {"self", "remover", "remover", "added"};
    EXPECT_EQ(calls, expected);
}

TEST(Event, ExceptionStopsTheInvokeAndClearDisconnectsAll) {
    Event<int> event;
    int calls = 0;
    const EventConnection failing = event.Add([](int) { throw std::runtime_error("handler failed"); });
    const EventConnection counting = event.Add([&](int) { ++calls; });

    // The failing handler was added first, so the counting one is never reached.
    EXPECT_THROW(event.Invoke(1), std::runtime_error);
    EXPECT_EQ(calls, 0);

    event.Clear();
    EXPECT_FALSE(counting.IsConnected());
    EXPECT_NO_THROW(event.Invoke(2));
    // A null handler is refused when added, not when invoked.
    EXPECT_THROW((void)event.Add(nullptr), ArgumentNullException);
}

TEST(Event, ConnectionOutlivingTheEventDisconnectsSafely) {
    EventConnection connection;
    {
        Event<> event;
        connection = event.Add([] {});
        EXPECT_TRUE(connection.IsConnected());
    }
    connection.Disconnect();
    EXPECT_FALSE(connection.IsConnected());
}

TEST(Event, AddRemoveAndInvokeFromSeveralThreads) {
    Event<int> event;
    std::atomic<long> total{0};
    const EventConnection permanent = event.Add([&](int value) { total += value; });

    constexpr int threadCount = 4;
    constexpr int iterations = 2000;
    // Atomic because handlers run on several threads at once.
    std::atomic<long> ownCalls{0};
    std::vector<std::thread> threads;
    for (int index = 0; index < threadCount; ++index) {
        threads.emplace_back([&] {
            for (int iteration = 0; iteration < iterations; ++iteration) {
                EventConnection own = event.Add([&](int) { ++ownCalls; });
                event.Invoke(1);
                own.Disconnect();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    // Every invoke reached the permanent handler, and each thread's own
    // handler at least in its own invoke.
    EXPECT_EQ(total.load(), threadCount * iterations);
    // Four threads with 2000 invokes of value 1 make the permanent total exactly 8000. This count
    // can be higher, since an invoke also reaches handlers that other threads have connected at
    // that moment.
    EXPECT_GE(ownCalls.load(), threadCount * iterations);
    event.Invoke(0);
    EXPECT_TRUE(event.HasHandlers());
}

} // namespace
} // namespace Platform
