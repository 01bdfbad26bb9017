#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/UI/Button.h"
#include "UI/Window/BaseWindowView.h"

namespace Companion {

// The deletion popup over the settings page, shown and hidden at once.
// Built by the "DeletePopupView" asset builder. Main thread only.
class DeletePopupView : public BaseWindowView {
public:
    void Setup(Platform::Button* deleteAccountButton, Platform::Button* closeWindowButton) {
        _deleteAccountButton = deleteAccountButton;
        _closeWindowButton = closeWindowButton;
    }

    Platform::Observable<Platform::Unit> OnDeleteAccountPressed() const {
        return _deleteAccountButton->OnClick();
    }
    Platform::Observable<Platform::Unit> OnCloseWindowPressed() const {
        return _closeWindowButton->OnClick();
    }

protected:
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken) override {
        return Platform::Task<>::CompletedTask();
    }
    Platform::Task<> HideInternalAsync(Platform::CancellationToken) override {
        return Platform::Task<>::CompletedTask();
    }

private:
    Platform::Button* _deleteAccountButton = nullptr;
    Platform::Button* _closeWindowButton = nullptr;
};

} // namespace Companion
