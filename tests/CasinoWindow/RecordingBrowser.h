#pragma once

// A browser that shows nothing: it records each link it is asked to open
// and keeps the page "open" until the test closes it.

#include "Platform/Async/TaskCompletionSource.h"
#include "Services/Browser/IBrowser.h"

#include <optional>
#include <string>
#include <vector>

namespace Testing {

class RecordingBrowser final : public Companion::IBrowser {
public:
    Platform::Task<> OpenLink(std::optional<std::string> url, Platform::CancellationToken token) override {
        opened.push_back(url.value_or(""));
        _page.emplace();
        Platform::TaskCompletionSource<> page = *_page;
        Platform::CancellationTokenRegistration registration =
            token.Register([page]() mutable { page.TrySetCanceled(); });
        Platform::Task<> closing = page.Task();
        co_await closing;
    }
    // The user closes the page open now.
    void Close() {
        if (_page) {
            _page->TrySetResult();
            _page.reset();
        }
    }

    std::vector<std::string> opened;

private:
    std::optional<Platform::TaskCompletionSource<>> _page;
};

} // namespace Testing
