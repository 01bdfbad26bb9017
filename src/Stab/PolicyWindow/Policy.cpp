/*
 * Hands link opening to MainPolicy::OpenWebLink, passing this model as the last argument.
 */
#include "Stab/PolicyWindow/Policy.h"

#include "MainPolicyWindow/MainPolicy.h"

#include <utility>

namespace Companion {

Policy::Policy(std::shared_ptr<IBrowser> browser, std::shared_ptr<ILogger> logger)
    : _browser(std::move(browser)), _logger(std::move(logger)) {}

Platform::Task<> Policy::OpenUrl(std::string url, Platform::CancellationToken token) {
    // Both pointers are dereferenced here, so neither may be null.
    return MainPolicy::OpenWebLink(*_browser, *_logger, std::move(url), std::move(token), this);
}

} // namespace Companion
