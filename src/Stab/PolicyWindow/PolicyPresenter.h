#pragma once

#include "Platform/Reactive/CompositeDisposable.h"
#include "Stab/PolicyWindow/IPolicy.h"
#include "Stab/PolicyWindow/PolicyView.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

// For one opening: the page's buttons and link rows reach the model. Main
// thread only.
class PolicyPresenter : public WindowPresenter<IPolicy, PolicyView> {
public:
    void Initialize() override;

protected:
    void OnDispose() override { _disposables.Dispose(); }

private:
    Platform::CompositeDisposable _disposables;
};

} // namespace Companion
