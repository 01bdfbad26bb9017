#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Scene/Ref.h"
#include "WebView/EmbeddedWebView.h"
#include "WebView/IWebView.h"

namespace Companion {

// A page of the embedded web view. Linux offers no secure in-app browser
// tab, so every page goes to the embedded view, which slides in from the
// bottom over 0.4 s with its toolbar. Main thread only; needs a scene
// manager for the view.
class WebView : public IWebView {
public:
    // Throws ArgumentNullException ("url") for no link and ArgumentException
    // ("url") for one that is not an absolute http or https address, which
    // is never opened.
    explicit WebView(std::optional<std::string> url);
    ~WebView() override;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // Whether the platform has the system's secure browser tab (not Linux).
    static bool IsSafeBrowsingSupported() { return false; }

    Platform::Task<> ShowAsync(Platform::CancellationToken token) override;
    void Dispose() override;

    // The embedded view while it exists (tests drive its toolbar).
    EmbeddedWebView* EmbeddedView() const { return _webView.Get(); }

private:
    Platform::Task<> ShowEmbeddedPageAsync(Platform::CancellationToken token);

    std::string _url;
    Platform::CancellationTokenSource _cancellationTokenSource;
    Platform::Ref<EmbeddedWebView> _webView;
    bool _disposed = false;
};

} // namespace Companion
