/*
 * Checks a link, shows it in an embedded view and turns the user's close into the completion of a
 * task. ShowAsync links the caller's token with the page's own source and awaits
 * ShowEmbeddedPageAsync, which waits on a completion source settled by either the view's close
 * handler or the linked token. Dispose destroys the view and cancels the page's own source, so a
 * pending show ends cancelled.
 */
#include "WebView/WebView.h"

#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Device/Screen.h"
#include "Platform/Device/SystemBrowser.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

namespace {

constexpr float SlideSeconds = 0.4F;

std::string CheckedUrl(std::optional<std::string> url) {
    if (!url) {
        throw Platform::ArgumentNullException("url");
    }
    // The address itself stays out of the message: links may carry tokens.
    if (!Platform::SystemBrowser::IsOpenable(*url)) {
        throw Platform::ArgumentException("Only absolute http and https links are opened.", "url");
    }
    return std::move(*url);
}

} // namespace

// The check runs in the initializer, so no WebView ever exists with a missing or refused link.
WebView::WebView(std::optional<std::string> url) : _url(CheckedUrl(std::move(url))) {}

WebView::~WebView() {
    Dispose();
}

Platform::Task<> WebView::ShowAsync(Platform::CancellationToken token) {
    if (_disposed) {
        throw Platform::ObjectDisposedException("The web view has been disposed.");
    }
    // Closing only hides the view, so this reference still marks the page as shown afterwards.
    if (_webView) {
        throw Platform::InvalidOperationException("WebView has already been showed");
    }
    Platform::CancellationTokenSource linked =
        Platform::CancellationTokenSource::CreateLinkedTokenSource({_cancellationTokenSource.Token(), token});
    // Holds the exception so that the linked source is disposed on success and failure alike
    // before it is rethrown.
    std::exception_ptr failure;
    try {
        Platform::Task<> shown = ShowEmbeddedPageAsync(linked.Token());
        co_await shown;
    } catch (...) {
        failure = std::current_exception();
    }
    linked.Dispose();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

Platform::Task<> WebView::ShowEmbeddedPageAsync(Platform::CancellationToken token) {
    Platform::TaskCompletionSource<> closed;
    EmbeddedWebView& view = EmbeddedWebView::Create();
    _webView = view;
    // The user's close and a cancellation can both reach the completion source; the Try calls let
    // the first one win and make the later one harmless.
    view.SetShouldClose([closed]() mutable {
        closed.TrySetResult();
        return true;
    });
    view.SetFrame(Platform::Rect{0, 0, static_cast<float>(Platform::Screen::Width()),
                                 static_cast<float>(Platform::Screen::Height())});
    view.Load(_url);
    view.Show(false, WebViewEdge::Bottom, SlideSeconds);
    view.ShowToolbar();
    Platform::CancellationTokenRegistration cancellation =
        token.Register([closed]() mutable { closed.TrySetCanceled(); });
    std::exception_ptr failure;
    try {
        Platform::Task<> userClosed = closed.Task();
        co_await userClosed;
    } catch (...) {
        failure = std::current_exception();
    }
    cancellation.Dispose();
    // Dispose may have destroyed the view during the wait, so it is looked up again instead of
    // using the local reference.
    if (EmbeddedWebView* alive = _webView.Get()) {
        alive->SetShouldClose({});
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void WebView::Dispose() {
    if (_disposed) {
        return;
    }
    // Set first, so the destructor after an explicit Dispose, or a call made while cancelling,
    // returns at once.
    _disposed = true;
    if (EmbeddedWebView* view = _webView.Get()) {
        Platform::Destroy(view->GetGameObject());
    }
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource.Dispose();
}

} // namespace Companion
