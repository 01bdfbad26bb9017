#pragma once

#include "GreetingsWindow/GreetingsWindowView.h"
#include "GreetingsWindow/IGreetingsWindow.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

// For one opening: the buttons reach the model, the pager's page the
// background. Main thread only.
class GreetingsWindowPresenter : public WindowPresenter<IGreetingsWindow, GreetingsWindowView> {
public:
    void Initialize() override;

protected:
    void OnDispose() override { _disposables.Dispose(); }

private:
    Platform::CompositeDisposable _disposables;
};

} // namespace Companion
