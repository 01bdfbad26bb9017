#pragma once

#include "Platform/Reactive/CompositeDisposable.h"
#include "TutorialWindows/WelcomeTutorialWindow/IWelcomeTutorial.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialView.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

// Joins the welcome model to its view for one opening: the continue button
// and the shown media player. Main thread only.
class WelcomeTutorialPresenter final : public WindowPresenter<IWelcomeTutorial, WelcomeTutorialView> {
public:
    void Initialize() override;

protected:
    void OnDispose() override { _disposable.Dispose(); }

private:
    Platform::CompositeDisposable _disposable;
};

} // namespace Companion
