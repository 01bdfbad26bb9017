/*
 * Times 2,000 GETs per iteration against a local reply server, once through bare libcurl and once
 * through the client, so the gap between the two is the client's own cost. Both use the same
 * request count, wall-clock time and items per second, which keeps the figures comparable.
 */
#include "Logger/EngineLogger.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Net/LoopbackBench.h"
#include "Server/DefaultHttpClient.h"
#include "Server/HttpRequestBuilder.h"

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
// Waiting for a socket burns no CPU time on the waiting thread, so the rate has to come from real
// time.
BENCHMARK(RawLibcurlThreeHandles)->Unit(benchmark::kMillisecond)->UseRealTime();

// All 2,000 sends started at once; the client keeps three in flight. The
// main loop runs frames back to back, as the player would under load.
void DefaultHttpClientTwoThousandGets(benchmark::State& state) {
    Bench::ReplyServer server;
    Platform::PlayerLoop loop;
    auto logger = std::make_shared<Companion::EngineLogger>();
    logger->SetLogLevel(Companion::LogLevel::Information);
    Companion::DefaultHttpClient client(logger);
    Companion::HttpRequest request =
        Companion::HttpRequestBuilder().SetUrl(Platform::Uri(server.Url())).Create();
    for (auto _ : state) {
        std::vector<Platform::Task<Companion::HttpResponse>> tasks;
        // Reserving up front keeps vector growth out of the timed sends.
        tasks.reserve(Requests);
        for (int index = 0; index < Requests; ++index) {
            tasks.push_back(client.SendAsync(request));
        }
        while (!tasks.back().IsCompleted()) {
            loop.RunFrame(0);
        }
        benchmark::DoNotOptimize(tasks.front().Result().DataAsText().size());
    }
    state.SetItemsProcessed(state.iterations() * Requests);
}
BENCHMARK(DefaultHttpClientTwoThousandGets)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
