/*
 * Shows a link in a web view and waits until it closes. OpenLink collects a failure from creating
 * or showing the page, disposes the page, and only then decides: a cancellation is rethrown, other
 * failures are logged and swallowed.
 */
#include "Services/Browser/Browser.h"

#include "Platform/Async/Task.h"
#include "Platform/Core/Exceptions.h"

namespace Companion {

namespace {

// Rethrows the stored exception because its type can only be examined in a handler.
std::string FullText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& exception) {
        return Platform::ExceptionText(exception);
    } catch (...) {
        return "Unknown exception";
    }
}

} // namespace

Browser::Browser(std::shared_ptr<WebViewFactory> webViewFactory, std::shared_ptr<ILogger> logger)
    : _webViewFactory(std::move(webViewFactory)), _logger(std::move(logger)) {}

Platform::Task<> Browser::OpenLink(std::optional<std::string> url, Platform::CancellationToken token) {
    std::exception_ptr failure;
    std::shared_ptr<IWebView> page;
    try {
        // If this throws, page stays null and control falls through to the failure handling at the
        // end.
        page = (*_webViewFactory)(std::move(url));
    } catch (...) {
        failure = std::current_exception();
    }
    if (page) {
        try {
            // The previous page's source is dropped, not cancelled.
            _tokenSource = Platform::CancellationTokenSource::CreateLinkedTokenSource({token});
            if (_logger->IsEnabled(LogLevel::Information)) {
                _logger->Information("Opened web view");
            }
            // The token is linked, so either the caller's token or Dispose can end the page.
            Platform::Task<> shown = page->ShowAsync(_tokenSource->Token());
            co_await shown;
            if (_logger->IsEnabled(LogLevel::Information)) {
                _logger->Information("Web view closed");
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // Placed after the handler so that it runs whether the page closed, failed or was
        // cancelled.
        page->Dispose();
    }
    if (!failure) {
        co_return;
    }
    if (Platform::Detail::IsCanceledException(failure)) {
        std::rethrow_exception(failure);
    }
    if (_logger->IsEnabled(LogLevel::Error)) {
        _logger->Error(FullText(failure));
    }
}

void Browser::Dispose() {
    if (_tokenSource) {
        _tokenSource->Cancel();
        _tokenSource->Dispose();
        _tokenSource.reset();
    }
}

} // namespace Companion
