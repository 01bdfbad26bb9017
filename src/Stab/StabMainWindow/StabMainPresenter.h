/*
 * Connects the home's model and view once the window has been shown. The subscriptions gather in
 * one composite, which OnDispose releases as a whole.
 */
#pragma once

#include "Platform/Reactive/CompositeDisposable.h"
#include "Stab/StabMainWindow/IStabMain.h"
#include "Stab/StabMainWindow/StabMainView.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

class StabMainPresenter : public WindowPresenter<IStabMain, StabMainView> {
protected:
    Platform::Task<> AfterShowAsync(Platform::CancellationToken cancellationToken) override;
    void OnDispose() override { _disposables.Dispose(); }

private:
    Platform::CompositeDisposable _disposables;
};

} // namespace Companion
