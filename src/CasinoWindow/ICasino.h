#pragma once

#include "CasinoWindow/CasinoItemData.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/ObservableList.h"

#include <string>

namespace Companion {

// The model of the casinos tab: one card per partner casino. One for the
// scene. Main thread only.
class ICasino {
public:
    virtual ~ICasino() = default;

    virtual const Platform::ObservableList<CasinoItemData>& CasinoItems() const = 0;
    // Fills the list from the loaded partners, once; while none are loaded
    // the list stays empty and the next call tries again.
    virtual void Initialize() = 0;
    // Opens a partner's site and completes when it has been closed. Only
    // absolute http(s) links are opened.
    virtual Platform::Task<> OpenLink(std::string url, Platform::CancellationToken token) = 0;
};

} // namespace Companion
