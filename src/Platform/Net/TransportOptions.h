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
    // A PEM file of trusted authorities instead of the system's (tests that
    // make their own certificate); empty: the system's bundle.
    std::string CaBundlePath;
};

} // namespace Platform
