/*
 * Passes a request for the settings page to a file-local function, which throws here because there
 * is no page to show. OpenSettings logs the exception when the Error level is on, then lets it
 * travel on to the caller.
 */
#include "Services/SettingsOpener/SettingsOpener.h"

#include "Platform/Core/Exceptions.h"

namespace Companion {

namespace {

// The Linux desktop has no per-application settings page to open.
void OpenApplicationDetailsSettings() {
    throw Platform::NotSupportedException(
        "The application's settings page is not available on this platform.");
}

} // namespace

SettingsOpener::SettingsOpener(std::shared_ptr<ILogger> logger) : _logger(std::move(logger)) {}

void SettingsOpener::OpenSettings() {
    try {
        OpenApplicationDetailsSettings();
    } catch (...) {
        if (_logger->IsEnabled(LogLevel::Error)) {
            _logger->Error("Exception while opening settings", std::current_exception(), this);
        }
        // A bare rethrow keeps the exception's own type, so a caller can still catch
        // NotSupportedException.
        throw;
    }
}

} // namespace Companion
