/*
 * Compares the HTTP transport with bare libcurl on the same load: 2000 GETs to a loopback server,
 * at most three at a time. Wall-clock time is used, since the server and its replies run on other
 * threads.
 */
#include "LoopbackBench.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Net/HttpTransport.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int Requests = 2000;

void RawLibcurlThreeHandles(benchmark::State& state) {
    Bench::ReplyServer server;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Bench::RawCurlGets(server.Url(), Requests));
    }
    state.SetItemsProcessed(state.iterations() * Requests);
}
BENCHMARK(RawLibcurlThreeHandles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The transport with three exchanges kept in flight by the main loop.
void TransportThreeInFlight(benchmark::State& state) {
    // Declared first, so it is destroyed last and outlives the transport and the loop.
    Bench::ReplyServer server;
    Platform::PlayerLoop loop;
    Platform::HttpTransport transport;
    Platform::TransportRequest request;
    request.Url = server.Url();
    for (auto _ : state) {
        int started = 0;
        int finished = 0;
        std::vector<Platform::Task<Platform::TransportResponse>> inFlight;
        // Between steps, started minus finished equals the number of tasks in flight; the inner
        // loop tops that up to three until all are started.
        while (finished < Requests) {
            while (started < Requests && static_cast<int>(inFlight.size()) < 3) {
                inFlight.push_back(transport.Send(request));
                ++started;
            }
            loop.RunFrame(0);
            // The predicate runs once per element, so each completed task is counted once, as it
            // is removed.
            std::erase_if(inFlight, [&](const auto& task) {
                bool done = task.IsCompleted();
                finished += done ? 1 : 0;
                return done;
            });
        }
    }
    state.SetItemsProcessed(state.iterations() * Requests);
}
BENCHMARK(TransportThreeInFlight)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
