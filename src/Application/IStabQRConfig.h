#pragma once

#include <string>

namespace Companion {

// The two demonstration tokens: a scanned QR text equal to one of them opens
// the demonstration mode instead of signing in. Shipped as a configuration
// asset rather than built into the code. Read-only.
class IStabQRConfig {
public:
    virtual ~IStabQRConfig() = default;

    virtual const std::string& QRStabTokenFirst() const = 0;
    virtual const std::string& QRStabTokenSecond() const = 0;
};

} // namespace Companion
