#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Services/PartnersService/PartnerMap.h"
#include "Utils/EInitializingState.h"

namespace Companion {

// The partner casinos, loaded once with their two logos and accent colour,
// by partner name. Main thread only.
class IPartnersService {
public:
    virtual ~IPartnersService() = default;

    // In the order the partners finished loading.
    virtual const PartnerMap& Partners() const = 0;
    // None until a load begins, Pending while it runs, Done after a
    // complete one; a failed load goes back to None.
    virtual EInitializingState InitializingState() const = 0;
    // Loads the partners when none are held; completes at once otherwise.
    // The token reaches only the partners request: once the logos load,
    // they finish whatever the token does. A failure (the request, an
    // address, a logo, a name sent twice) fails the task, forgets what was
    // loaded and leaves the state None, so a later call loads again.
    virtual Platform::Task<> InitializeAsync(Platform::CancellationToken token) = 0;
};

} // namespace Companion
