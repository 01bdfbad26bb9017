/*
 * Compares the throughput of the full Client stack with that of bare libcurl against an HTTP
 * server running in this process. The client signs in once before timing. Each iteration then
 * fetches the same page the same number of times, first through libcurl and next through Client,
 * with a separate stopwatch for each side. Client calls return tasks, and the benchmark thread
 * runs PlayerLoop frames until they complete. The accumulated times become rates and a ratio.
 */
#include "Common/Preferences/IPreferences.h"
#include "Db/ApiClientConfiguration/IApiClientConfiguration.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Net/LoopbackBench.h"
#include "Server/Client.h"
#include "Server/DefaultHttpClient.h"
#include "Server/HttpRequestBuilderPool.h"
#include "Server/JsonSerializer.h"
#include "Server/Server.h"
#include "Utils/SavePath.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <vector>

namespace {

// Used for both sides and for the totals, so the ratio compares equal amounts of work.
constexpr int Requests = 2000;

// Preferences holding a single fixed entry, the QR one. Writes and removals are dropped, so
// nothing a run stores can influence a later read.
class StoredQr : public Companion::IPreferences {
public:
    bool Has(std::string_view key) const override { return key == Companion::SavePath::QRSavePath; }
    void Remove(std::string_view) override {}
    void RemoveAll() override {}
    int GetInt(std::string_view, int defaultValue) const override { return defaultValue; }
    void SetInt(std::string_view, int) override {}
    float GetFloat(std::string_view, float defaultValue) const override { return defaultValue; }
    void SetFloat(std::string_view, float) override {}
    std::string GetString(std::string_view key, std::string defaultValue) const override {
        return Has(key) ? "Q" : defaultValue;
    }
    void SetString(std::string_view, std::optional<std::string>) override {}
    void Save() override {}
};

// Points the client at the local server, whose port is known only at run time.
class FixedBaseUrl : public Companion::IApiClientConfiguration {
public:
    explicit FixedBaseUrl(std::string url) : _url(std::move(url)) {}
    Platform::Uri BaseUrl() const override { return Platform::Uri(_url); }

private:
    std::string _url;
};

// The API's sign-in and a 1 KB history page.
class ApiServer {
public:
    ApiServer() {
        // A high limit keeps connections open across the thousands of requests, so reconnecting
        // does not distort the comparison.
        _server.set_keep_alive_max_count(1'000'000);
        // Small responses leave at once instead of waiting to be merged with later data.
        _server.set_tcp_nodelay(true);
        _server.Post("/mobile/sign-in", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"access_token":"A","token_type":"Bearer"})", "application/json");
        });
        _server.Get("/mobile/chat/history",
                    [body = Bench::OneKilobyteJson()](const httplib::Request&, httplib::Response& response) {
                        response.set_content(body, "application/json");
                    });
        // Binding happens before the thread starts, so the port is already known when the
        // constructor returns and BaseUrl can be used straight away.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~ApiServer() {
        // A stop issued before the listening loop has begun would have nothing to stop, and the
        // join would then wait for a thread that never ends.
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
        _server.stop();
        _thread.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// Uses the steady clock, which adjustments of the system time do not move.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// 2,000 history pages through Client (authorised, converted on the thread
// pool), all started at once, against raw libcurl GETs of the same page
// over three concurrent handles, measured in the same run.
void ClientTwoThousandGetsAgainstRawLibcurl(benchmark::State& state) {
    // Declared first, so the server outlives the loop and the client objects that talk to it.
    ApiServer api;
    Platform::PlayerLoop loop;
    {
        // The objects of this inner block are released at its end, while the loop and the server
        // still exist.
        auto logger = std::make_shared<Companion::EngineLogger>();
        logger->SetLogLevel(Companion::LogLevel::Information);
        auto transport = std::make_shared<Platform::HttpTransport>();
        auto configuration = std::make_shared<FixedBaseUrl>(api.BaseUrl());
        auto pool = std::make_shared<Companion::HttpRequestBuilderPool>();
        auto serializer = std::make_shared<Companion::JsonSerializer>();
        auto httpClient = std::make_shared<Companion::DefaultHttpClient>(logger, transport);
        auto server = std::make_shared<Companion::Server>(pool, serializer, httpClient, configuration);
        auto client = std::make_shared<Companion::Client>(server, logger, pool, std::make_shared<StoredQr>(),
                                                          serializer, configuration, transport);
        Platform::Task<bool> signIn = client->TryAuthenticate("Q", std::nullopt);
        // Sign-in completes through the loop, so frames must be run while waiting. A step of 0
        // handles pending work without advancing the loop's time.
        while (!signIn.IsCompleted()) {
            loop.RunFrame(0);
        }

        double rawSeconds = 0;
        double clientSeconds = 0;
        const std::string pageUrl = api.BaseUrl() + "/mobile/chat/history?limit=10";
        for (auto _ : state) {
            auto rawStart = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(Bench::RawCurlGets(pageUrl, Requests));
            rawSeconds += SecondsSince(rawStart);

            auto clientStart = std::chrono::steady_clock::now();
            std::vector<Platform::Task<std::optional<Companion::ChatMessagePaginationSchema>>> pages;
            // Reserving up front keeps reallocation of the task list out of the request phase.
            pages.reserve(Requests);
            for (int index = 0; index < Requests; ++index) {
                pages.push_back(client->GetChatHistoryAsync());
            }
            // Waiting in start order costs nothing extra: a page that finished early is passed
            // over at once, and the clock stops when the slowest is done.
            for (const auto& page : pages) {
                while (!page.IsCompleted()) {
                    loop.RunFrame(0);
                }
            }
            clientSeconds += SecondsSince(clientStart);
            // Read after the stopwatch has been taken, so it is not charged to the client.
            benchmark::DoNotOptimize(pages.back().Result()->Messages.size());
        }
        // Requests per side over the run: 3 iterations make 6,000 for each.
        double total = static_cast<double>(state.iterations()) * Requests;
        state.counters["raw_gets_per_s"] = total / rawSeconds;
        state.counters["client_gets_per_s"] = total / clientSeconds;
        // With equal request counts the ratio of times is the ratio of rates: 0.1 s raw against
        // 0.2 s through the client gives 0.5.
        state.counters["client_share_of_raw"] = rawSeconds / clientSeconds;
    }
}
// Real time is used because much of the work happens on other threads, which this thread's CPU
// time would miss.
BENCHMARK(ClientTwoThousandGetsAgainstRawLibcurl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
