#pragma once

#include <string>

namespace Companion {

class ISSEFacade;

// One event of an event-stream facade. A value.
struct SSEFacadeWrapper {
    // The facade that emitted it; not owned.
    ISSEFacade* EventSource = nullptr;
    // The event's text; empty for events without one.
    std::string Message;
};

} // namespace Companion
