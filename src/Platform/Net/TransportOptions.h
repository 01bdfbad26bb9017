#pragma once

#include <string>

namespace Platform {

// Settings of one HttpTransport. TLS peers are always verified; only the
// set of trusted authorities can be replaced.
struct TransportOptions {
    long ConnectTimeoutMilliseconds = 10'000;
    // An exchange slower than LowSpeedLimitBytesPerSecond for
    // LowSpeedTimeSeconds is aborted, so a stalled server frees its slot.
    long LowSpeedLimitBytesPerSecond = 1;
    long LowSpeedTimeSeconds = 30;
    long MaxRedirects = 10;
    // A server that trickles its headers (a byte now and then keeps the
    // low-speed check happy) is given up on after this long; also streams.
    long HeadersTimeoutMilliseconds = 30'000;
    // A whole buffered exchange, headers and body, ends within this.
    long TotalTimeoutMilliseconds = 120'000;
    // A PEM file of trusted authorities instead of the system's (tests that
    // make their own certificate); empty: the system's bundle.
    std::string CaBundlePath;
};

} // namespace Platform
