/*
 * Shows what turning a chat history page into typed schemas costs over parsing its JSON alone.
 * Both benchmarks build the same text before timing starts and report bytes per second, so their
 * rates can be compared directly.
 */
#include "Server/ChatMessagePaginationSchema.h"
#include "Server/JsonText.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A history page as the server sends it: 15 messages, newest first.
std::string HistoryPage() {
    // The ordered variant writes keys in insertion order, so "items" comes before "next_cursor" in
    // the text.
    nlohmann::ordered_json page;
    page["items"] = nlohmann::ordered_json::array();
    for (int index = 15; index > 0; --index) {
        Companion::ChatMessageResponseSchema message;
        // The offset of 10 keeps the minutes at two digits: index 15 gives 10:25 and index 1 gives
        // 10:11.
        message.CreatedAt = "2026-05-01T10:" + std::to_string(10 + index) + ":00.123456Z";
        message.DeviceId = 1234;
        message.Id = 1000 + index;
        message.ManagerId = index % 2 == 0 ? 7 : 0;
        message.MessageType = "text";
        message.Sender = index % 2 == 0 ? "web" : "mobile";
        message.Text =
            "Hello, this is message number " + std::to_string(index) + " of the support chat history.";
        page["items"].push_back(message);
    }
    // One below the oldest id on the page, which is 1001.
    page["next_cursor"] = 1000;
    return page.dump();
}

void BareNlohmannParse(benchmark::State& state) {
    const std::string text = HistoryPage();
    for (auto _ : state) {
        nlohmann::json json = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BareNlohmannParse);

void ConvertHistoryPage(benchmark::State& state) {
    const std::string text = HistoryPage();
    for (auto _ : state) {
        auto page = Companion::JsonText::Read<Companion::ChatMessagePaginationSchema>(text);
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ConvertHistoryPage);

} // namespace
