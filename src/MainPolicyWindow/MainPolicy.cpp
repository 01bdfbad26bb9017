/*
 * Decides whether a document link may be opened and hands accepted ones to the browser. The check
 * and the opening are static, so they also work without a MainPolicy instance.
 */
#include "MainPolicyWindow/MainPolicy.h"

#include "Logger/LoggerExtensions.h"
#include "Platform/Net/Uri.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Companion {

MainPolicy::MainPolicy(std::shared_ptr<IBrowser> browser, std::shared_ptr<ILogger> logger)
    : _browser(std::move(browser)), _logger(std::move(logger)) {}

Platform::Task<> MainPolicy::OpenUrl(std::string url, Platform::CancellationToken token) {
    // Passing this as context puts the type prefix on the refusal's log line.
    return OpenWebLink(*_browser, *_logger, std::move(url), std::move(token), this);
}

bool MainPolicy::IsWebLink(std::string_view url) {
    const Platform::Uri uri{std::string(url)};
    // Lowercased so that HTTPS passes like https. The lambda takes unsigned char because tolower
    // is undefined for negative char values.
    std::string scheme(uri.Scheme());
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return uri.IsAbsolute() && (scheme == "http" || scheme == "https") && !uri.Host().empty();
}

Platform::Task<> MainPolicy::OpenWebLink(IBrowser& browser, ILogger& logger, std::string url,
                                         Platform::CancellationToken token, Platform::LogContext context) {
    if (!IsWebLink(url)) {
        logger.Warning("Refused a document link that is not an absolute http or https address", nullptr,
                       context);
        // A finished task rather than an exception, so a row's sequential click handling simply
        // goes on.
        return Platform::Task<>::CompletedTask();
    }
    return browser.OpenLink(std::move(url), std::move(token));
}

} // namespace Companion
