#pragma once

#include "Platform/Core/Exceptions.h"

#include <string>

namespace Platform {

// An asset operation named a key the catalogue lacks, or a key whose asset is
// of another kind than asked for.
class InvalidKeyException : public Exception {
public:
    explicit InvalidKeyException(const std::string& message) : Exception(message) {}
    std::string_view TypeName() const override { return "InvalidKeyException"; }
};

} // namespace Platform
