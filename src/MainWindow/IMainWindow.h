#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Platform/Reactive/Unit.h"
#include "Utils/Data/PartnerData.h"
#include "Utils/EFeatureType.h"

#include <string>

namespace Companion {

// The model of the home window, one for the scene: the partner's data, the
// user's name and whether the greeting has run outlive every view. Main
// thread only.
class IMainWindow {
public:
    virtual ~IMainWindow() = default;

    // One event per OpenFAQ; no replay.
    virtual Platform::Observable<Platform::Unit> OpenFAQObservable() const = 0;
    // One value per OpenFeature; no replay.
    virtual Platform::Observable<EFeatureType> OpenFeatureObservable() const = 0;
    // One event when the greeting is to start (at most once per model).
    virtual Platform::Observable<Platform::Unit> StartGreetingsAnimation() const = 0;
    // Whether the greetings zone shows its play group.
    virtual Platform::ReadOnlyReactiveProperty<bool> IsPartnerEnable() const = 0;
    // The signed-in partner: its site, its two logos and its accent colour
    // (transparent when it has none).
    virtual Platform::ReadOnlyReactiveProperty<Companion::PartnerData> PartnerData() const = 0;
    // The user's name; empty until known.
    virtual Platform::ReadOnlyReactiveProperty<std::string> Username() const = 0;

    virtual void OpenFeature(EFeatureType feature) = 0;
    virtual void OpenFAQ() = 0;
    // Loads the partner's data and starts the greeting, once per model; a
    // cancelled or failed run is tried again by the next call.
    virtual Platform::Task<> StartGreetingsZoneAnimations(Platform::CancellationToken token) = 0;
    virtual void ChangePartnerVisibility(bool isVisible) = 0;
};

} // namespace Companion
