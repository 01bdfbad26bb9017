#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Platform/Reactive/Unit.h"
#include "Utils/EFeatureType.h"

namespace Platform {
class MediaPlayer;
}

namespace Companion {

// The model of the feature page, one for the scene. Main thread only.
class IFeatureWindow {
public:
    virtual ~IFeatureWindow() = default;

    // The page to show; keeps the last requested type between openings.
    virtual Platform::ReadOnlyReactiveProperty<EFeatureType> OpenedFeature() const = 0;
    // The player whose picture the page shows.
    virtual Platform::ReadOnlyReactiveProperty<Platform::MediaPlayer*> MediaPlayer() const = 0;
    virtual Platform::Observable<Platform::Unit> BackButtonPressed() const = 0;

    virtual void Initialize(EFeatureType featureType) = 0;
    virtual void Back() = 0;
};

} // namespace Companion
