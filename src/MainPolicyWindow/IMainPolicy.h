#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"

#include <string>

namespace Companion {

// The documents page of the first screen: its close button, and its links,
// which it opens in the in-app browser itself. Main thread only.
class IMainPolicy {
public:
    virtual ~IMainPolicy() = default;

    virtual Platform::Observable<Platform::Unit> CloseButtonPressed() const = 0;
    // Shows the page and completes when it is closed; a link that is not an
    // absolute http or https address is refused (logged) and completes at once.
    virtual Platform::Task<> OpenUrl(std::string url, Platform::CancellationToken token) = 0;
    virtual void Close() = 0;
};

} // namespace Companion
