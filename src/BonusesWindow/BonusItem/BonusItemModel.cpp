/*
 * Holds the open state of a bonus card, copies its promo code and opens its link in the browser,
 * one link at a time.
 */
#include "BonusesWindow/BonusItem/BonusItemModel.h"

#include "Common/Extensions/ValueExtensions.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Device/Clipboard.h"

namespace Companion {

BonusItemModel::BonusItemModel(std::shared_ptr<IBrowser> browser, std::shared_ptr<ILogger> logger)
    : _browser(std::move(browser)), _logger(std::move(logger)) {
    // Checks the members, since the parameters have been moved from.
    Platform::ThrowIfNull(_browser, "browser");
    Platform::ThrowIfNull(_logger, "logger");
}

void BonusItemModel::ChangeOpenState() {
    const bool wasOpened = _isOpened;
    // Changed before the notification, so subscribers run with the new state in place. From
    // closed, the flag becomes true and `_open` fires.
    _isOpened = !_isOpened;
    if (wasOpened) {
        _close.OnNext();
    } else {
        _open.OnNext();
    }
}

void BonusItemModel::Copy(const std::string& promocode) {
    Platform::Clipboard::SetText(promocode);
}

bool BonusItemModel::CanOpen(const std::string& url) {
    return LinkExtension::IsWebLink(url);
}

Platform::Task<> BonusItemModel::OpenUrlAsync(std::string url, Platform::CancellationToken token) {
    // A call made while a link is still opening returns without an error.
    if (_isLinkOpen) {
        co_return;
    }
    if (!CanOpen(url)) {
        _logger->Warning("Refused to open a bonus link that is not an absolute http(s) address");
        co_return;
    }
    _isLinkOpen = true;
    std::exception_ptr failure;
    try {
        Platform::Task<> opening = _browser->OpenLink(std::move(url), token);
        co_await opening;
    } catch (...) {
        // Kept so that the flag is cleared before the caller gets the exception; otherwise one
        // failure would block later links.
        failure = std::current_exception();
    }
    _isLinkOpen = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace Companion
