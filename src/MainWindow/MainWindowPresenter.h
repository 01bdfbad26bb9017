#pragma once

#include "MainWindow/IMainWindow.h"
#include "MainWindow/MainWindowView.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

// Binds one home view to the model: the view shows the model's partner,
// name and play group from the start, and plays the greeting when the model
// asks for it, showing the play group when it ends however it ends.
class MainWindowPresenter : public WindowPresenter<IMainWindow, MainWindowView> {
public:
    void Initialize() override;

protected:
    void OnDispose() override { _disposables.Dispose(); }

private:
    Platform::CompositeDisposable _disposables;
};

} // namespace Companion
