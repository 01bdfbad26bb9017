#pragma once

#include "Platform/Net/TransportResponse.h"

#include <string_view>

namespace Platform {

// Receives a streamed exchange as it arrives, on the main thread, before the
// exchange's task completes.
class ITransportStreamSink {
public:
    virtual ~ITransportStreamSink() = default;

    // Once, with status and headers (no body), before the first chunk.
    virtual void OnResponseStarted(const TransportResponse& head) = 0;
    // Each piece of the body, in order.
    virtual void OnData(std::string_view chunk) = 0;
};

} // namespace Platform
