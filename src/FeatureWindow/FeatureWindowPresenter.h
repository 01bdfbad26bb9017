#pragma once

#include "FeatureWindow/FeatureWindowView.h"
#include "FeatureWindow/IFeatureWindow.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

// Shows the model's feature and player on one opening's page. Main thread
// only.
class FeatureWindowPresenter final : public WindowPresenter<IFeatureWindow, FeatureWindowView> {
public:
    void Initialize() override;

protected:
    void OnDispose() override { _disposables.Dispose(); }

private:
    Platform::CompositeDisposable _disposables;
};

} // namespace Companion
