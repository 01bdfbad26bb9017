#pragma once

#include "Platform/Net/Uri.h"

namespace Companion {

// The root address of the API server and its event stream. Read-only.
class IApiClientConfiguration {
public:
    virtual ~IApiClientConfiguration() = default;

    // A new value on every read. Throws FormatException when the configured
    // address is not an absolute https URL (http only on a loopback host).
    virtual Platform::Uri BaseUrl() const = 0;
};

} // namespace Companion
