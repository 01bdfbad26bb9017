/*
 * Holds the feature page's state between openings and relays its back presses. Initialize stores
 * the requested type in a property that an opening's presenter reads, while Back sends an event
 * and stores nothing. Dispose ends all three streams.
 */
#pragma once

#include "FeatureWindow/IFeatureWindow.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "VideoPlayer/IVideoPlayer.h"

#include <memory>

namespace Companion {

class FeatureWindow final : public IFeatureWindow, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<IVideoPlayer>;

    // The player pointer is read from the video player once, here, and is not owned; without a
    // video player the property holds null.
    explicit FeatureWindow(const std::shared_ptr<IVideoPlayer>& videoPlayer)
        : _mediaPlayer(videoPlayer ? &videoPlayer->MediaPlayer() : nullptr) {}

    Platform::ReadOnlyReactiveProperty<EFeatureType> OpenedFeature() const override {
        return _openedFeature.AsReadOnly();
    }
    Platform::ReadOnlyReactiveProperty<Platform::MediaPlayer*> MediaPlayer() const override {
        return _mediaPlayer.AsReadOnly();
    }
    Platform::Observable<Platform::Unit> BackButtonPressed() const override { return _backButtonPressed; }

    void Initialize(EFeatureType featureType) override { _openedFeature.SetValue(featureType); }
    void Back() override { _backButtonPressed.OnNext(); }

    void Dispose() override {
        _backButtonPressed.Dispose();
        _openedFeature.Dispose();
        _mediaPlayer.Dispose();
    }

private:
    Platform::Subject<Platform::Unit> _backButtonPressed;
    // None stands for no request yet; the presenter filters it out.
    Platform::ReactiveProperty<EFeatureType> _openedFeature{EFeatureType::None};
    Platform::ReactiveProperty<Platform::MediaPlayer*> _mediaPlayer;
};

} // namespace Companion
