#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"

namespace Companion {

// The account-deletion popup: delete and close. Main thread only.
class IDeletePopup {
public:
    virtual ~IDeletePopup() = default;

    virtual Platform::Observable<Platform::Unit> OnDeletePressed() const = 0;
    virtual Platform::Observable<Platform::Unit> OnClosePressed() const = 0;
    virtual void Delete() = 0;
    virtual void Close() = 0;
};

} // namespace Companion
