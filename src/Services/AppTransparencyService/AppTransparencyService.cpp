#include "Services/AppTransparencyService/AppTransparencyService.h"

namespace Companion {

AppTransparencyService::AppTransparencyService(std::shared_ptr<ILogger> logger)
    : _logger(std::move(logger)) {}

TrackingAuthorizationStatus AppTransparencyService::Status() const {
    // No consent manager exists where the platform has no tracking consent.
    return TrackingAuthorizationStatus::NotDetermined;
}

// Linux asks for no tracking consent: there is no manager to create, ask
// or update, so both calls do nothing and nothing is logged.
void AppTransparencyService::RequestPermission() {}

void AppTransparencyService::Track() {}

void AppTransparencyService::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource.Dispose();
}

} // namespace Companion
