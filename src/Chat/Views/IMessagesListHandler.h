#pragma once

namespace Companion {

// Marks the entry point that fills the chat's list items.
class IMessagesListHandler {
public:
    virtual ~IMessagesListHandler() = default;
};

} // namespace Companion
