/*
 * Measures the throughput of the event stream parser on a 4 MiB stream built in memory. Each pass
 * feeds it in pieces to a new parser, whose handler only counts messages and data bytes, so
 * nothing carries over between passes.
 */
#include "Platform/Net/EventStreamParser.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

class CountingHandler : public Platform::IEventStreamHandler {
public:
    void OnMessage(const Platform::EventStreamMessage& message) override {
        ++Messages;
        Bytes += message.Data.size();
    }
    void OnComment(std::string_view) override {}

    long long Messages = 0;
    std::size_t Bytes = 0;
};

// 1 KB events ("id", one "data" line, blank line) fed in 16 KiB pieces, as
// the transport hands them over.
void ParseOneKilobyteEvents(benchmark::State& state) {
    std::string stream;
    for (int index = 0; stream.size() < 4 * 1024 * 1024; ++index) {
        std::string event = "id: " + std::to_string(index) + "\ndata: ";
        // Pads the event to exactly 1024 bytes with its two closing newlines: for index 0 the
        // prefix takes 12 bytes, leaving 1010 for the filler. The stream therefore holds 4096
        // events, 16 to a piece.
        event.append(1024 - event.size() - 2, 'x');
        event.append("\n\n");
        stream.append(event);
    }
    constexpr std::size_t Piece = 16 * 1024;
    for (auto _ : state) {
        CountingHandler handler;
        Platform::EventStreamParser parser(handler);
        for (std::size_t offset = 0; offset < stream.size(); offset += Piece) {
            parser.Feed(std::string_view(stream).substr(offset, Piece));
        }
        benchmark::DoNotOptimize(handler.Bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(ParseOneKilobyteEvents)->Unit(benchmark::kMillisecond);

} // namespace
