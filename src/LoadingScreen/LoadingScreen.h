/*
 * Keeps the failed state as a reactive value and passes Retry presses on as events. Retry does not
 * touch the failed state, which changes only through SetLoadFailed, so the code that reruns the
 * loads must clear it.
 */
#pragma once

#include "LoadingScreen/ILoadingScreen.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"

namespace Companion {

// The loading screen's model (see ILoadingScreen). Main thread only.
class LoadingScreen final : public ILoadingScreen, public Platform::IDisposable {
public:
    LoadingScreen() = default;
    // Also runs after an explicit Dispose, so the Dispose of both members must bear a second call.
    ~LoadingScreen() override { Dispose(); }
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    Platform::ReadOnlyReactiveProperty<bool> IsLoadFailed() const override {
        return _isLoadFailed.AsReadOnly();
    }
    Platform::Observable<Platform::Unit> RetryPressed() const override { return _retryPressed; }

    void SetLoadFailed(bool isLoadFailed) override { _isLoadFailed.SetValue(isLoadFailed); }
    void Retry() override { _retryPressed.OnNext(); }

    void Dispose() override {
        _isLoadFailed.Dispose();
        _retryPressed.Dispose();
    }

private:
    Platform::ReactiveProperty<bool> _isLoadFailed{false};
    Platform::Subject<Platform::Unit> _retryPressed;
};

} // namespace Companion
