/*
 * Registers the factory that turns a link into a shared WebView behind IWebView; the constructor's
 * link checks therefore throw at the factory call.
 */
#include "WebView/WebViewInstaller.h"

#include "Platform/Container/ContainerBuilder.h"
#include "WebView/WebView.h"

namespace Companion {

void WebViewInstaller::Install(Platform::ContainerBuilder& builder) {
    builder.RegisterFactory<WebViewFactory>([](std::optional<std::string> url) -> std::shared_ptr<IWebView> {
        return std::make_shared<WebView>(std::move(url));
    });
}

} // namespace Companion
