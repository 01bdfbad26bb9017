/*
 * Carries button presses from view to model and the media player from model to view, holding both
 * subscriptions until OnDispose.
 */
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialPresenter.h"

namespace Companion {

void WelcomeTutorialPresenter::Initialize() {
    WelcomeTutorialView& view = *View();
    IWelcomeTutorial* model = Model().get();
    if (Platform::Button* button = view.ContinueButton()) {
        button->OnClick().Subscribe([model](const Platform::Unit&) { model->Continue(); }).AddTo(_disposable);
    }
    model->MediaPlayer()
        .Subscribe([this](const Platform::Ref<Platform::MediaPlayer>& mediaPlayer) {
            // Looked up afresh for each value, since the view may be gone by then.
            if (WelcomeTutorialView* shown = View()) {
                shown->SetPlayer(mediaPlayer.Get());
            }
        })
        .AddTo(_disposable);
}

} // namespace Companion
