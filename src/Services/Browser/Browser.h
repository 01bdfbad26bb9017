/*
 * Declares the in-app browser, which gets a new page from the factory for each link and keeps the
 * cancellation source of the latest one.
 */
#pragma once

#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Services/Browser/IBrowser.h"
#include "WebView/IWebView.h"

#include <memory>
#include <optional>

namespace Companion {

class Browser : public IBrowser, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<WebViewFactory, ILogger>;

    Browser(std::shared_ptr<WebViewFactory> webViewFactory, std::shared_ptr<ILogger> logger);

    Platform::Task<> OpenLink(std::optional<std::string> url, Platform::CancellationToken token) override;

    // Cancels the page opened last, which then ends with a cancellation.
    void Dispose() override;

private:
    std::shared_ptr<WebViewFactory> _webViewFactory;
    std::shared_ptr<ILogger> _logger;
    // Empty before the first page and after Dispose. If page B opens while A is showing, this
    // belongs to B, so Dispose cancels B only.
    std::optional<Platform::CancellationTokenSource> _tokenSource;
};

} // namespace Companion
