#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"

#include <optional>
#include <string>

namespace Companion {

// Opens every link of the application (partner casinos, bonus pages,
// policy documents) inside the application. Main thread only.
class IBrowser {
public:
    virtual ~IBrowser() = default;

    // Shows the page and completes when the user has closed it. A
    // cancelled token reaches the caller as a cancellation; every other
    // failure (no link, a link that is not http or https, a page that
    // cannot be shown) is logged at Error and the call completes normally.
    virtual Platform::Task<> OpenLink(std::optional<std::string> url, Platform::CancellationToken token) = 0;
};

} // namespace Companion
