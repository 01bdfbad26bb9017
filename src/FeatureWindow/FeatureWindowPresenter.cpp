/*
 * Connects one opening's view with the shared model: back presses go to the model, the feature
 * type and the player come back to the view. The subscriptions last until OnDispose.
 */
#include "FeatureWindow/FeatureWindowPresenter.h"

namespace Companion {

void FeatureWindowPresenter::Initialize() {
    const std::shared_ptr<IFeatureWindow>& model = Model();
    // The callbacks hold a Ref and ask it at each value, because the page object can be destroyed
    // while the model lives on.
    Platform::Ref<FeatureWindowView> view(View());
    view->BackButtonPressed().Subscribe([model](Platform::Unit) { model->Back(); }).AddTo(_disposables);
    model->OpenedFeature()
        .Where([](EFeatureType type) { return type != EFeatureType::None; })
        .Subscribe([view](EFeatureType type) {
            if (FeatureWindowView* alive = view.Get()) {
                alive->Open(type);
            }
        })
        .AddTo(_disposables);
    model->MediaPlayer()
        .Subscribe([view](Platform::MediaPlayer* player) {
            if (FeatureWindowView* alive = view.Get()) {
                alive->SetMediaPlayer(player);
            }
        })
        .AddTo(_disposables);
}

} // namespace Companion
