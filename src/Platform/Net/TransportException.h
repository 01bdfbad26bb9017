#pragma once

#include "Platform/Core/Exceptions.h"

namespace Platform {

// An exchange that ended without a response: no connection, TLS refused, a
// time-out, a body over the buffer limit. The message carries no address.
class TransportException : public IOException {
public:
    TransportException(int code, const std::string& message) : IOException(message), _code(code) {}

    // libcurl's result code.
    int Code() const { return _code; }
    std::string_view TypeName() const override { return "TransportException"; }

private:
    int _code;
};

} // namespace Platform
