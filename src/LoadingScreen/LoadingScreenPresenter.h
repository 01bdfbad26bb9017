#pragma once

#include "LoadingScreen/ILoadingScreen.h"
#include "LoadingScreen/LoadingScreenView.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

// Joins the loading screen's model to its view for one opening: the failed
// look and the Retry button. Main thread only.
class LoadingScreenPresenter final : public WindowPresenter<ILoadingScreen, LoadingScreenView> {
public:
    void Initialize() override;

protected:
    void OnDispose() override { _disposable.Dispose(); }

private:
    Platform::CompositeDisposable _disposable;
};

} // namespace Companion
