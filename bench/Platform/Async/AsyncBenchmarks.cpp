/*
 * Times the main-thread loop and the coroutines that run on it: resuming tasks parked until the
 * next frame, awaiting tasks that finish at once, and posting callbacks from a second thread. The
 * frame benchmarks start coroutines, drop their tasks and count resumptions through a shared
 * counter, from which the time per resumption is worked out. The posting benchmarks time the
 * producer by hand and run frames until the last callback has arrived.
 */
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Async/Task.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>

namespace Platform {
namespace {

// The flag and the counter are shared pointers taken by value, so the coroutine's own frame keeps
// them alive once the caller has dropped the task.
Task<> ParkEachFrame(std::shared_ptr<bool> stop, std::shared_ptr<long long> resumes) {
    while (!*stop) {
        Task<> frame = NextFrame();
        co_await frame;
        ++*resumes;
    }
}

// Every frame resumes all parked coroutines, each of which parks again.
void NextFrameResumption(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    PlayerLoop loop;
    auto stop = std::make_shared<bool>(false);
    auto resumes = std::make_shared<long long>(0);
    for (int index = 0; index < count; ++index) {
        ParkEachFrame(stop, resumes);
    }
    for (auto _ : state) {
        loop.RunFrame(1.0 / 60);
    }
    *stop = true;
    // A parked coroutine reads the flag only after it is resumed, so one more frame is needed for
    // them to leave their loops; without it they would still be parked when the loop is destroyed.
    loop.RunFrame(1.0 / 60);
    // Rate and invert together give elapsed time divided by resumptions: 100,000 resumptions in
    // 0.01 s show as 100 ns.
    state.counters["per_resumption"] = benchmark::Counter(
        static_cast<double>(*resumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(NextFrameResumption)->Arg(100000)->Unit(benchmark::kMillisecond);

Task<> ParkOnce(std::shared_ptr<long long> resumes) {
    Task<> frame = NextFrame();
    co_await frame;
    ++*resumes;
}

// Only the frame that resumes the parked coroutines is timed.
void ParkedNextFrameResumption(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    PlayerLoop loop;
    auto resumes = std::make_shared<long long>(0);
    for (auto _ : state) {
        state.PauseTiming();
        // A coroutine ends after its one resumption, so each iteration parks a fresh set, outside
        // the timing.
        for (int index = 0; index < count; ++index) {
            ParkOnce(resumes);
        }
        state.ResumeTiming();
        loop.RunFrame(1.0 / 60);
    }
    state.counters["per_resumption"] = benchmark::Counter(
        static_cast<double>(*resumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ParkedNextFrameResumption)->Arg(100000)->Unit(benchmark::kMillisecond);

Task<int> ReturnAtOnce(int value) {
    co_return value;
}

Task<long long> CallAndAwait(long long calls) {
    long long sum = 0;
    for (long long index = 0; index < calls; ++index) {
        Task<int> call = ReturnAtOnce(static_cast<int>(index));
        int value = co_await call;
        sum += value;
    }
    co_return sum;
}

void CallAndAwaitImmediateTask(benchmark::State& state) {
    constexpr long long callsPerIteration = 1000;
    for (auto _ : state) {
        // No frame is run here, so the whole chain has to complete without waiting for a loop.
        Task<long long> run = CallAndAwait(callsPerIteration);
        benchmark::DoNotOptimize(run.Result());
    }
    state.SetItemsProcessed(state.iterations() * callsPerIteration);
}
BENCHMARK(CallAndAwaitImmediateTask);

// One producer thread posts while the main thread runs frames.
void PostFromAnotherThread(benchmark::State& state) {
    const auto posts = state.range(0);
    PlayerLoop loop;
    for (auto _ : state) {
        std::atomic<long long> received{0};
        auto start = std::chrono::steady_clock::now();
        std::thread producer([&] {
            for (long long index = 0; index < posts; ++index) {
                loop.Post([&received] { received.fetch_add(1, std::memory_order_relaxed); });
            }
        });
        // Joining before the first frame leaves starting the thread, posting and joining in the
        // timed span; the callbacks pile up and are drained untimed.
        producer.join();
        auto elapsed = std::chrono::steady_clock::now() - start;
        // The callbacks hold a reference to this iteration's counter, so they must all run before
        // it goes out of scope.
        while (received.load(std::memory_order_relaxed) < posts) {
            loop.RunFrame(0);
        }
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
    state.SetItemsProcessed(state.iterations() * posts);
}
BENCHMARK(PostFromAnotherThread)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with the main thread draining while the producer posts.
void PostWhileDraining(benchmark::State& state) {
    const auto posts = state.range(0);
    PlayerLoop loop;
    for (auto _ : state) {
        std::atomic<long long> received{0};
        std::atomic<bool> done{false};
        auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::duration elapsed{};
        std::thread producer([&] {
            for (long long index = 0; index < posts; ++index) {
                loop.Post([&received] { received.fetch_add(1, std::memory_order_relaxed); });
            }
            // Written before the flag is set and read after the join, so the main thread sees the
            // final value without a lock.
            elapsed = std::chrono::steady_clock::now() - start;
            done = true;
        });
        while (!done.load() || received.load(std::memory_order_relaxed) < posts) {
            loop.RunFrame(0);
        }
        producer.join();
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
    state.SetItemsProcessed(state.iterations() * posts);
}
BENCHMARK(PostWhileDraining)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Platform
