/*
 * Declares the consent service for a platform without tracking consent: the status is fixed, the
 * requests do nothing, and only the token source needs shutting down.
 */
#pragma once

#include "Logger/ILogger.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Services/AppTransparencyService/IAppTransparencyService.h"

#include <memory>

namespace Companion {

class AppTransparencyService : public IAppTransparencyService, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<ILogger>;

    explicit AppTransparencyService(std::shared_ptr<ILogger> logger);

    TrackingAuthorizationStatus Status() const override;
    void RequestPermission() override;
    void Track() override;

    // Cancels the service's token source, then disposes it; idempotent.
    void Dispose() override;

private:
    std::shared_ptr<ILogger> _logger;
    Platform::CancellationTokenSource _cancellationTokenSource;
    // Set by the first Dispose, so that a repeated call returns before it touches the disposed
    // source.
    bool _disposed = false;
};

} // namespace Companion
