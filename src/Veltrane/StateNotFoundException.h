#pragma once

#include "Platform/Core/Exceptions.h"

#include <string>
#include <string_view>

namespace Companion::Veltrane {

// The resolver has no state of the requested class.
class StateNotFoundException final : public Platform::InvalidOperationException {
public:
    explicit StateNotFoundException(std::string_view stateName)
        : InvalidOperationException("State \"" + std::string(stateName) + "\" not found") {}
    std::string_view TypeName() const override { return "StateNotFoundException"; }
};

} // namespace Companion::Veltrane
