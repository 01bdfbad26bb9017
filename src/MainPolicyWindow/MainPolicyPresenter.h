#pragma once

#include "MainPolicyWindow/IMainPolicy.h"
#include "MainPolicyWindow/MainPolicyView.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

// For one opening: the close button and the link rows reach the model.
// Main thread only.
class MainPolicyPresenter : public WindowPresenter<IMainPolicy, MainPolicyView> {
public:
    void Initialize() override;

protected:
    void OnDispose() override { _disposables.Dispose(); }

private:
    Platform::CompositeDisposable _disposables;
};

} // namespace Companion
