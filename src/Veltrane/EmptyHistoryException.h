/*
 * Builds the error text around the name of the state machine whose history was empty; handlers for
 * InvalidOperationException catch it too.
 */
#pragma once

#include "Platform/Core/Exceptions.h"

#include <string>
#include <string_view>

namespace Companion::Veltrane {

// Undo found nothing to go back to.
class EmptyHistoryException final : public Platform::InvalidOperationException {
public:
    // The name is copied into the message, so the view need not outlive the call.
    explicit EmptyHistoryException(std::string_view stateMachineName)
        : InvalidOperationException("State machine \"" + std::string(stateMachineName) +
                                    "\" has an empty history.") {}
    std::string_view TypeName() const override { return "EmptyHistoryException"; }
};

} // namespace Companion::Veltrane
