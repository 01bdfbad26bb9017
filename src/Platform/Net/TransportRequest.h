#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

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
};

} // namespace Platform
