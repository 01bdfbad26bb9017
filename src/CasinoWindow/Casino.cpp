/*
 * Keeps the list of partner cards and opens their links. Initialize turns the partners service's
 * entries into list items, and OpenLink checks an address before handing it to the browser. Calls
 * to OpenLink share one flag, which lets a single link be open at a time.
 */
#include "CasinoWindow/Casino.h"

#include "Common/Extensions/ValueExtensions.h"
#include "Platform/Core/Exceptions.h"

namespace Companion {

Casino::Casino(std::shared_ptr<IPartnersService> partnersService, std::shared_ptr<IBrowser> browser,
               std::shared_ptr<ILogger> logger)
    : _partnersService(std::move(partnersService)), _browser(std::move(browser)), _logger(std::move(logger)) {
    Platform::ThrowIfNull(_partnersService, "partnersService");
    Platform::ThrowIfNull(_browser, "browser");
    Platform::ThrowIfNull(_logger, "logger");
}

void Casino::Initialize() {
    if (_casinoItems.Count() != 0) {
        return;
    }
    for (const auto& [name, partner] : _partnersService->Partners()) {
        _casinoItems.Add({partner.AccentColor, partner.TextLogo, partner.Url});
    }
}

Platform::Task<> Casino::OpenLink(std::string url, Platform::CancellationToken token) {
    if (_isLinkOpen) {
        co_return;
    }
    if (!LinkExtension::IsWebLink(url)) {
        _logger->Warning("Refused to open a partner link that is not an absolute http(s) address");
        co_return;
    }
    _isLinkOpen = true;
    // The failure is held until the flag is cleared. Thrown straight on, a failed or cancelled
    // opening would leave the flag set, and later presses would be dropped.
    std::exception_ptr failure;
    try {
        Platform::Task<> opening = _browser->OpenLink(std::move(url), token);
        co_await opening;
    } catch (...) {
        failure = std::current_exception();
    }
    _isLinkOpen = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace Companion
