/*
 * Measures how fast a chat message stream takes in live events while a list view follows along.
 * The events are serialised once up front and passed straight to the stream's handler. From there
 * they reach the repository, whose change notifications drive inserts into the view's list data.
 * An iteration has its own view, repository and stream, while the client and its helpers are
 * shared by all of them. Building, checking and teardown happen with the clock stopped.
 */
#include "Chat/ChatMessagesStream.h"
#include "Chat/MessagesRepository.h"
#include "Chat/Views/ChatView.h"
#include "Chat/Views/ChatViewBuilder.h"
#include "Common/Preferences/IPreferences.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Server/Client.h"
#include "Server/DefaultHttpClient.h"
#include "Server/HttpRequestBuilderPool.h"
#include "Server/JsonSerializer.h"
#include "Server/Server.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Sets the number of events made, the totals checked after a run and the divisor of the
// per-message figure, so these cannot drift apart.
constexpr int MessageCount = 10'000;

// Forgets what is written and returns the caller's default on reads, so no stored setting can
// influence a run.
class NoPreferences : public Companion::IPreferences {
public:
    bool Has(std::string_view) const override { return false; }
    void Remove(std::string_view) override {}
    void RemoveAll() override {}
    int GetInt(std::string_view, int defaultValue) const override { return defaultValue; }
    void SetInt(std::string_view, int) override {}
    float GetFloat(std::string_view, float defaultValue) const override { return defaultValue; }
    void SetFloat(std::string_view, float) override {}
    std::string GetString(std::string_view, std::string defaultValue) const override { return defaultValue; }
    void SetString(std::string_view, std::optional<std::string>) override {}
    void Save() override {}
};

class LoopbackConfiguration : public Companion::IApiClientConfiguration {
public:
    Platform::Uri BaseUrl() const override { return Platform::Uri("http://127.0.0.1:9"); }
};

std::vector<std::string> LiveEvents() {
    std::vector<std::string> events;
    events.reserve(MessageCount);
    // Ids start at 1 and do not repeat. Those divisible by 3 come from "mobile" and the rest from
    // "web", so 10,000 events hold 3,333 and 6,667 of them.
    for (int id = 1; id <= MessageCount; ++id) {
        events.push_back(nlohmann::json{{"id", id},
                                        {"device_id", 9},
                                        {"manager_id", 4},
                                        {"sender", id % 3 == 0 ? "mobile" : "web"},
                                        {"msg_type", "text"},
                                        {"text", "Message number " + std::to_string(id)},
                                        {"media_url", nullptr},
                                        {"created_at", "2026-03-01T10:15:00Z"}}
                             .dump());
    }
    return events;
}

// 10,000 live events through the stream's handler (JSON, conversion,
// append, unread count) into a repository whose list is mirrored into the
// chat view's recycling list, as an open chat window does; one frame ends
// each run so the list binds its visible items.
void LiveMessagesIntoABoundList(benchmark::State& state) {
    Platform::LogCapture log;
    Platform::PlayerLoop loop;
    Platform::SceneManager scenes{loop};
    Platform::Scene& scene = scenes.CreateScene("Bench");
    Platform::GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<Platform::RectTransform>().SetSizeDelta({1080, 2400});
    canvasObject.AddComponent<Platform::Canvas>();

    auto logger = std::make_shared<Companion::EngineLogger>();
    logger->SetLogLevel(Companion::LogLevel::Information);
    auto pool = std::make_shared<Companion::HttpRequestBuilderPool>();
    auto serializer = std::make_shared<Companion::JsonSerializer>();
    auto configuration = std::make_shared<LoopbackConfiguration>();
    auto transport = std::make_shared<Platform::HttpTransport>();
    auto httpClient = std::make_shared<Companion::DefaultHttpClient>(logger, transport);
    auto server = std::make_shared<Companion::Server>(pool, serializer, httpClient, configuration);
    auto client = std::make_shared<Companion::Client>(server, logger, pool, std::make_shared<NoPreferences>(),
                                                      serializer, configuration, transport);
    const std::vector<std::string> events = LiveEvents();

    for (auto _ : state) {
        state.PauseTiming();
        Platform::GameObject& root = Platform::Instantiate(Companion::ChatViewBuilder::Build, canvasObject);
        Companion::MessagesListView& list = *root.GetComponent<Companion::ChatView>()->MessagesListView();
        list.Init();
        // A new repository per iteration starts the message list and the unread count afresh,
        // which the totals checked below depend on.
        auto repository = std::make_shared<Companion::MessagesRepository>(client, nullptr, logger);
        Companion::ChatMessagesStream stream(client, repository, logger);
        // Subscribed before the first event, so no insertion is missed. The handler holds the list
        // by reference and must therefore be disposed before the view is destroyed.
        Platform::Disposable mirror = repository->LoadedMessages().ObserveChanged().Subscribe(
            [&list](const Platform::CollectionChangedEvent<Companion::MessageData>& change) {
                // Items go in by ascending index, so each position exists when it is used: a
                // change starting at 5 with two new items inserts at 5 and then 6. Changes without
                // new items leave the list alone.
                for (std::size_t offset = 0; offset < change.NewItems.size(); ++offset) {
                    const Companion::MessageData& message = change.NewItems[offset];
                    list.Data().Insert(static_cast<int>(change.NewStartingIndex + offset), message,
                                       message.FreezeEndEdge, message.KeepVelocityOnCountChange);
                }
            });
        state.ResumeTiming();

        for (const std::string& event : events) {
            // The task has to be finished when OnMessage returns, because no frame runs between
            // events to resume a suspended handler.
            Platform::Task<> handling = stream.OnMessage(Companion::SSEFacadeWrapper{nullptr, event}, {});
            if (!handling.IsCompletedSuccessfully()) {
                state.SkipWithError("a live message was not appended at once");
                break;
            }
        }
        loop.RunFrame(1.0 / 60);

        state.PauseTiming();
        // Checked off the clock. The unread count has to equal the full number too, so messages
        // from both kinds of sender are expected to count as unread.
        if (list.ItemsCount() != MessageCount || repository->UnreadCount().Value() != MessageCount) {
            state.SkipWithError("the list does not hold every message");
        }
        // The mirror goes first, since it refers to the list, and the view is destroyed last. The
        // frame that follows is off the clock as well.
        mirror.Dispose();
        stream.Dispose();
        Platform::Destroy(root);
        loop.RunFrame(1.0 / 60);
        state.ResumeTiming();
    }
    // A rate divides the message count by the elapsed time, and the inversion turns that into
    // seconds per message: 50 iterations of 20 ms handle 500,000 messages in 1 s, which is 2
    // microseconds each.
    state.counters["per_message"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * MessageCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(LiveMessagesIntoABoundList)->Unit(benchmark::kMillisecond);

} // namespace
