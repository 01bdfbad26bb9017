/*
 * Runs work on the thread pool and checks that its result, exception or cancellation comes back to
 * the awaiting coroutine on the main thread. The fixture tests start a coroutine, step the player
 * loop until its task completes, then read what the coroutine left in a shared record. The tests
 * with a pool of their own have no loop to step. They hold and release workers with atomics and a
 * latch, so queued, running and finished jobs can be told apart without sleeping.
 */
#include "Platform/Async/ThreadPool.h"
#include "Support/PlayerLoopFixture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace {

// Shared between AwaitPool and the test body, so the coroutine can still write here if a failed
// ASSERT makes the test return early.
struct Outcome {
    std::string value;
    std::thread::id resumedOn;
    bool canceled = false;
    std::string error;
};

// Takes its arguments by value because the coroutine frame keeps copies, while references could
// dangle after the first suspension. The cancellation handler stands first so that a cancellation
// is not recorded as an error.
Task<> AwaitPool(Task<std::string> work, std::shared_ptr<Outcome> outcome) {
    try {
        outcome->value = co_await work;
    } catch (const OperationCanceledException&) {
        outcome->canceled = true;
    } catch (const std::exception& error) {
        outcome->error = error.what();
    }
    // Read after the co_await on each of the three paths, so it names the thread that resumed the
    // coroutine, not the one that did the work.
    outcome->resumedOn = std::this_thread::get_id();
}

class ThreadPoolTest : public Testing::PlayerLoopFixture {};

TEST_F(ThreadPoolTest, HasAtLeastTwoWorkers) {
    EXPECT_GE(ThreadPool::Shared().ThreadCount(), 2U);
}

TEST_F(ThreadPoolTest, ResultResumesOnTheMainThread) {
    auto outcome = std::make_shared<Outcome>();
    std::thread::id main = std::this_thread::get_id();
    // The job holds its own reference, so the pool thread has somewhere to write even if the test
    // body has already returned.
    auto ranOn = std::make_shared<std::atomic<std::thread::id>>();
    Task<> done = AwaitPool(RunOnThreadPool([ranOn] {
                                ranOn->store(std::this_thread::get_id());
                                return std::string("decoded");
                            }),
                            outcome);

    ASSERT_TRUE(StepUntil([&] { return done.IsCompleted(); }));

    EXPECT_EQ(outcome->value, "decoded");
    EXPECT_EQ(outcome->resumedOn, main);
    EXPECT_NE(ranOn->load(), main);
}

TEST_F(ThreadPoolTest, ExceptionOfTheWorkReachesTheAwaiter) {
    auto outcome = std::make_shared<Outcome>();
    // The lambda spells out its return type because one that only throws would deduce void, and
    // AwaitPool needs a Task<std::string>.
    Task<> done =
        AwaitPool(RunOnThreadPool([]() -> std::string { throw InvalidDataException("bad json"); }), outcome);
    ASSERT_TRUE(StepUntil([&] { return done.IsCompleted(); }));
    EXPECT_EQ(outcome->error, "bad json");
    EXPECT_EQ(outcome->resumedOn, std::this_thread::get_id());
}

TEST_F(ThreadPoolTest, CancellationBeforeOrDuringTheWorkCancelsTheTask) {
    CancellationTokenSource before;
    before.Cancel();
    auto ran = std::make_shared<std::atomic<bool>>(false);
    Task<int> skipped = RunOnThreadPool(
        [ran] {
            ran->store(true);
            return 1;
        },
        before.Token());
    // With the token cancelled up front the task comes back already cancelled, before the loop has
    // taken a step.
    EXPECT_TRUE(skipped.IsCanceled());

    CancellationTokenSource during;
    auto outcome = std::make_shared<Outcome>();
    // The job cancels its own token and then returns a value. Cancellation wins, so "dropped"
    // never reaches the outcome.
    Task<> done = AwaitPool(RunOnThreadPool(
                                [during](CancellationToken) mutable {
                                    during.Cancel();
                                    return std::string("dropped");
                                },
                                during.Token()),
                            outcome);
    ASSERT_TRUE(StepUntil([&] { return done.IsCompleted(); }));
    EXPECT_TRUE(outcome->canceled);
    EXPECT_TRUE(outcome->value.empty());
    // Checked last, so the pool has run a whole later job in which a wrongly queued first one
    // could have shown itself.
    EXPECT_FALSE(ran->load());
}

TEST(ThreadPoolOwnTest, DestroyingThePoolCancelsQueuedWorkAndFinishesRunningJobs) {
    auto pool = std::make_unique<ThreadPool>(2);
    std::atomic<int> started{0};
    std::atomic<bool> release{false};
    std::atomic<int> finished{0};
    // Occupies both workers, so the job queued below cannot start until release is set.
    for (int worker = 0; worker < 2; ++worker) {
        pool->Enqueue([&] {
            ++started;
            started.notify_all();
            release.wait(false);
            ++finished;
        });
    }
    // The wait returns once the count differs from seen, which may still be 1, so the loop reads
    // it again until both jobs are running.
    for (int seen = started.load(); seen < 2; seen = started.load()) {
        started.wait(seen);
    }
    TaskCompletionSource<> queued;
    Task<> queuedTask = queued.Task();
    pool->Enqueue([queued]() mutable { queued.TrySetResult(); });
    // Replacing the local source leaves the queued job as the holder of the old one. Dropping that
    // job unrun is then what cancels queuedTask.
    queued = TaskCompletionSource<>();

    // The reset blocks until both running jobs return, so it needs a thread of its own while the
    // test watches the queue being dropped.
    std::thread destroyer([&] { pool.reset(); });
    // The queued job is dropped before the pool waits for its workers.
    while (!queuedTask.IsCompleted()) {
        std::this_thread::yield();
    }
    // Set only after the cancellation was seen, which shows that the queue is emptied while both
    // jobs are still running.
    release = true;
    release.notify_all();
    destroyer.join();

    EXPECT_TRUE(queuedTask.IsCanceled());
    EXPECT_EQ(finished.load(), 2);
}

TEST(ThreadPoolOwnTest, BusyJobsCountQueuedAndRunningJobsUntilTheyReturn) {
    ThreadPool pool(1);
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    EXPECT_EQ(pool.BusyJobs(), 0U);
    pool.Enqueue([&] { release.wait(false); });
    // The only worker is held by the first job, so this one stays queued and the count is 2,
    // whether or not the first has started yet.
    pool.Enqueue([&] {
        finished = true;
        finished.notify_all();
    });
    EXPECT_EQ(pool.BusyJobs(), 2U);
    release = true;
    release.notify_all();
    finished.wait(false);
    // The flag is set inside the job, so the count may still be 1 for a moment after the wait
    // ends.
    while (pool.BusyJobs() != 0) {
        std::this_thread::yield();
    }
    EXPECT_EQ(pool.BusyJobs(), 0U);
}

// Jobs posted from several threads while workers park and wake, and from
// within jobs: every one runs (a lost wake-up hangs here).
TEST(ThreadPoolOwnTest, RunsEveryJobPostedFromManyThreadsAndFromJobs) {
    constexpr int Posters = 4;
    constexpr int JobsEach = 500;
    ThreadPool pool(3);
    // Each posted job posts one more, so 4 * 500 * 2 gives 4000 counts.
    std::latch done(Posters * JobsEach * 2);
    std::vector<std::thread> posters;
    for (int poster = 0; poster < Posters; ++poster) {
        posters.emplace_back([&] {
            for (int job = 0; job < JobsEach; ++job) {
                pool.Enqueue([&] {
                    pool.Enqueue([&] { done.count_down(); });
                    done.count_down();
                });
            }
        });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    done.wait();
    // The last count_down happens inside a job that has yet to return, so the pool may still be
    // busy when the latch opens.
    while (pool.BusyJobs() != 0) {
        std::this_thread::yield();
    }
    EXPECT_EQ(pool.BusyJobs(), 0U);
}

} // namespace
} // namespace Platform
