#pragma once

#include "Platform/Core/Exceptions.h"

namespace Companion {

// A JSON text that could not be converted. The message names the problem
// and where, never the text itself, so it may be logged.
class JsonSerializationException : public Platform::InvalidDataException {
public:
    explicit JsonSerializationException(const std::string& message)
        : Platform::InvalidDataException(message) {}
    std::string_view TypeName() const override { return "JsonSerializationException"; }
};

} // namespace Companion
