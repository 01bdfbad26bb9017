#pragma once

namespace Companion {

// The platform's tracking-authorization status; 3 means authorized.
enum class TrackingAuthorizationStatus {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
};

} // namespace Companion
