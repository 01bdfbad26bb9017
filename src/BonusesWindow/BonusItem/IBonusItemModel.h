#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"

#include <string>

namespace Companion {

// One bonus card's model: its open state, the copy and its links. Lives with
// the card. Main thread only.
class IBonusItemModel {
public:
    virtual ~IBonusItemModel() = default;

    // The card is to expand.
    virtual Platform::Observable<Platform::Unit> Open() const = 0;
    // The card is to collapse.
    virtual Platform::Observable<Platform::Unit> Close() const = 0;

    // Flips the open state: Close when it was open, Open when it was closed.
    virtual void ChangeOpenState() = 0;
    // Puts the text on the system clipboard.
    virtual void Copy(const std::string& promocode) = 0;
    // Opens the link and completes when it has been closed. Only absolute
    // http(s) links open; a call while a link is open is dropped.
    virtual Platform::Task<> OpenUrlAsync(std::string url, Platform::CancellationToken token) = 0;
};

} // namespace Companion
