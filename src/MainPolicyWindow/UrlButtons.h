#pragma once

// The documents pages bind each link row the same way: clicks of one row
// are handled one after another (a click while its page is open waits for
// it to close), rows are independent, and the presenter's disposal ends
// every open page. Main thread only.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/SubscribeAwait.h"
#include "Platform/UI/Button.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Companion {

inline void BindUrlButtons(const std::vector<std::pair<std::string, Platform::Button*>>& urlToButton,
                           std::function<Platform::Task<>(std::string, Platform::CancellationToken)> openUrl,
                           Platform::CompositeDisposable& disposables) {
    for (const auto& [url, button] : urlToButton) {
        disposables.Add(Platform::SubscribeAwait(
            button->OnClick(),
            [openUrl, url](Platform::Unit, Platform::CancellationToken token) { return openUrl(url, token); },
            Platform::AwaitOperation::Sequential));
    }
}

} // namespace Companion
