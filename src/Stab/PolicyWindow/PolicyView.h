#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/UI/Button.h"
#include "UI/Window/FadeWindowView.h"

#include <string>
#include <utility>
#include <vector>

namespace Companion {

// The demonstration settings page: back, the document rows, "Log out" and
// "Delete account". Built by the "PolicyView" asset builder. Main thread only.
class PolicyView : public FadeWindowView {
public:
    struct Parts {
        Platform::Button* BackButton = nullptr;
        Platform::Button* LogOutButton = nullptr;
        Platform::Button* DeleteAccountButton = nullptr;
        std::vector<std::pair<std::string, Platform::Button*>> UrlButtons;
    };
    void Setup(Parts parts) { _parts = std::move(parts); }

    Platform::Observable<Platform::Unit> BackButtonPressed() const { return _parts.BackButton->OnClick(); }
    Platform::Observable<Platform::Unit> LogOutPressed() const { return _parts.LogOutButton->OnClick(); }
    Platform::Observable<Platform::Unit> DeleteAccountPressed() const {
        return _parts.DeleteAccountButton->OnClick();
    }
    const std::vector<std::pair<std::string, Platform::Button*>>& UrlToButton() const {
        return _parts.UrlButtons;
    }

private:
    Parts _parts;
};

} // namespace Companion
