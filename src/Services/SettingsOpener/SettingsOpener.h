/*
 * Implements ISettingsOpener with one injected logger, which records a failed attempt before the
 * exception reaches the caller.
 */
#pragma once

#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Services/SettingsOpener/ISettingsOpener.h"

#include <memory>

namespace Companion {

class SettingsOpener : public ISettingsOpener {
public:
    using Inject = Platform::Dependencies<ILogger>;

    explicit SettingsOpener(std::shared_ptr<ILogger> logger);

    void OpenSettings() override;

private:
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion
