/*
 * Connects the music model to the window once it has shown: list changes go to the list's data,
 * the chosen track to the player. The subscriptions end with the presenter.
 */
#pragma once

#include "Platform/Reactive/CompositeDisposable.h"
#include "Stab/MusicWindow/IMusicModel.h"
#include "Stab/MusicWindow/MusicView.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

class MusicPresenter : public WindowPresenter<IMusicModel, MusicView> {
protected:
    Platform::Task<> AfterShowAsync(Platform::CancellationToken cancellationToken) override;
    void OnDispose() override { _disposables.Dispose(); }

private:
    Platform::CompositeDisposable _disposables;
};

} // namespace Companion
