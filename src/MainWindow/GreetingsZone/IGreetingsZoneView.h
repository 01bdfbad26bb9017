#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"

#include <string>

namespace Companion {

class IGreetingsZoneView {
public:
    virtual ~IGreetingsZoneView() = default;

    // The play button's presses.
    virtual Platform::Observable<Platform::Unit> PlayButtonPressed() const = 0;
    // The partner's site; empty until the home window knows it.
    virtual const std::string& PartnerUrl() const = 0;
    // The play button takes presses only with an absolute http(s) address.
    virtual void SetPartnerUrl(std::string url) = 0;
    // Whether presses are taken (false while the site is open).
    virtual void SetPlayInteractable(bool interactable) = 0;
};

} // namespace Companion
