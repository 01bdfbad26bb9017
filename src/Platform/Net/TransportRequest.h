#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// Exchanges that share a lane run at most Limit at a time, in the order they
// were sent; the others wait in the transport, which starts the next one on
// its own thread the moment one ends, without a round trip through the
// main thread.
struct TransportLane {
    explicit TransportLane(std::size_t limit) : Limit(limit == 0 ? 1 : limit) {}
    const std::size_t Limit;
};

// One exchange for HttpTransport: a plain value the caller fills.
struct TransportRequest {
    // "GET", "POST", "PUT" or any other token; GET sends no body.
    std::string Method = "GET";
    // Absolute http or https address; other schemes fail the exchange.
    std::string Url;
    // Sent in this order; a name may repeat.
    std::vector<std::pair<std::string, std::string>> Headers;
    // Sent as-is (its byte length is the Content-Length) for every method
    // but GET, also when empty.
    std::string Body;
    // The most body bytes kept in the response; 0 keeps any amount. A larger
    // body fails the exchange. Not used by streamed exchanges.
    std::size_t MaxBufferedBytes = 0;
    // An exchange meant to stay open (an event stream): not work in flight
    // for HttpTransport::RunningExchanges.
    bool OpenEnded = false;
    // The lane the exchange waits its turn in; without one it goes out at
    // once.
    std::shared_ptr<TransportLane> Lane;
    // When given, set once the exchange has left its lane and gone out; an
    // exchange cancelled before that never reached the server.
    std::shared_ptr<std::atomic<bool>> Started;
};

} // namespace Platform
