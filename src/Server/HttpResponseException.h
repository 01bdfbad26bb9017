#pragma once

#include "Platform/Core/Exceptions.h"

namespace Companion {

// A reply whose status the caller does not accept (outside 200..299).
class HttpResponseException : public Platform::Exception {
public:
    HttpResponseException(const std::string& message, int statusCode)
        : Platform::Exception(message), _statusCode(statusCode) {}

    int StatusCode() const { return _statusCode; }
    std::string_view TypeName() const override { return "HttpResponseException"; }

private:
    int _statusCode;
};

} // namespace Companion
