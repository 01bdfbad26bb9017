#pragma once

#include "Services/AppTransparencyService/TrackingAuthorizationStatus.h"

namespace Companion {

// The tracking consent of platforms that ask for one. Linux asks for none:
// Track and RequestPermission do nothing there and Status stays
// NotDetermined. Main thread only.
class IAppTransparencyService {
public:
    virtual ~IAppTransparencyService() = default;

    virtual TrackingAuthorizationStatus Status() const = 0;
    // Asks the user for consent where the platform supports it.
    virtual void RequestPermission() = 0;
    // Starts the consent manager where the platform supports it.
    virtual void Track() = 0;
};

} // namespace Companion
