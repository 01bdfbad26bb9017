#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"

#include <string>

namespace Companion {

// The demonstration mode's settings page: back, log out, delete account,
// and its document links, which it opens itself. Main thread only.
class IPolicy {
public:
    virtual ~IPolicy() = default;

    virtual Platform::Observable<Platform::Unit> BackPressed() const = 0;
    virtual Platform::Observable<Platform::Unit> ExitPressed() const = 0;
    virtual Platform::Observable<Platform::Unit> DeletePressed() const = 0;
    virtual void Back() = 0;
    virtual void Exit() = 0;
    // As IMainPolicy::OpenUrl.
    virtual Platform::Task<> OpenUrl(std::string url, Platform::CancellationToken token) = 0;
    virtual void DeleteAccount() = 0;
};

} // namespace Companion
