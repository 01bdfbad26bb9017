#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/UI/Button.h"
#include "UI/Window/FadeWindowView.h"

#include <string>
#include <utility>
#include <vector>

namespace Companion {

// The documents page: a close button and one row per document link.
// Built by the "MainPolicyView" asset builder. Main thread only.
class MainPolicyView : public FadeWindowView {
public:
    // Each document's address and its row, in page order.
    using UrlToButton = std::vector<std::pair<std::string, Platform::Button*>>;

    void Setup(Platform::Button* closeButton, UrlToButton urlToButton) {
        _closeButton = closeButton;
        _urlToButton = std::move(urlToButton);
    }

    Platform::Observable<Platform::Unit> CloseButtonPressed() const { return _closeButton->OnClick(); }
    Platform::Button* CloseButton() const { return _closeButton; }
    const UrlToButton& GetUrlToButton() const { return _urlToButton; }

private:
    Platform::Button* _closeButton = nullptr;
    UrlToButton _urlToButton;
};

} // namespace Companion
