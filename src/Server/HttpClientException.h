#pragma once

#include "Platform/Core/Exceptions.h"

namespace Companion {

// The HTTP layer's own failure type; nothing in the application raises it.
class HttpClientException : public Platform::Exception {
public:
    HttpClientException() : Platform::Exception("Exception of type 'HttpClientException' was thrown.") {}
    std::string_view TypeName() const override { return "HttpClientException"; }
};

} // namespace Companion
