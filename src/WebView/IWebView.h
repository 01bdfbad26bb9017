#pragma once

// One page opened by the browser service: shown once, then disposed.
// Main thread only.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/IDisposable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Companion {

class IWebView : public Platform::IDisposable {
public:
    // Shows the page and completes when the user has closed it; ends
    // cancelled when `token` or the page's own lifetime is cancelled. A
    // second call fails with InvalidOperationException.
    virtual Platform::Task<> ShowAsync(Platform::CancellationToken token) = 0;
    // Removes the view (if any) and ends the page's own lifetime.
    void Dispose() override = 0;
};

// Makes a new page for a link; a missing link is an ArgumentNullException.
using WebViewFactory = std::function<std::shared_ptr<IWebView>(std::optional<std::string> url)>;

} // namespace Companion
