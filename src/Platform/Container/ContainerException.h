#pragma once

#include "Platform/Core/Exceptions.h"

namespace Platform {

// A resolution error of the container: a missing registration ("No such
// registration of type: ILogger"), a circular dependency, a factory that made
// nothing. Errors thrown by constructors and factories pass through unchanged.
class ContainerException : public Exception {
public:
    explicit ContainerException(const std::string& message) : Exception(message) {}
    std::string_view TypeName() const override { return "ContainerException"; }
};

} // namespace Platform
