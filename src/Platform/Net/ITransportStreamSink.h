#pragma once

#include "Platform/Net/TransportResponse.h"

#include <string_view>

namespace Platform {

// Receives a streamed exchange as it arrives, on the main thread, before the
// exchange's task completes.
class ITransportStreamSink {
public:
    virtual ~ITransportStreamSink() = default;

    // Once, with the final response's status and headers (no body), as soon
    // as those headers have ended: also when no body byte follows for a
    // while. Interim heads (1xx, followed redirects) are not reported.
    virtual void OnResponseStarted(const TransportResponse& head) = 0;
    // Each piece of the body, in order.
    virtual void OnData(std::string_view chunk) = 0;
};

} // namespace Platform
