// The event-stream parser fed a server's bytes in chunks of the input's own
// choosing: the first byte sets the chunk size.

#include "Platform/Net/EventStreamParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

struct Sink : Platform::IEventStreamHandler {
    void OnMessage(const Platform::EventStreamMessage& message) override {
        Bytes += message.Data.size() + message.Type.size() + message.LastEventId.size();
    }
    void OnComment(std::string_view comment) override { Bytes += comment.size(); }
    void OnRetry(std::int64_t milliseconds) override { Bytes += static_cast<std::size_t>(milliseconds & 1); }
    std::size_t Bytes = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t chunk = static_cast<std::size_t>(data[0] % 64) + 1;
    std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    Sink sink;
    Platform::EventStreamParser parser(sink);
    for (std::size_t offset = 0; offset < stream.size(); offset += chunk) {
        parser.Feed(stream.substr(offset, chunk));
    }
    parser.Reset();
    parser.Feed(stream);
    return 0;
}
