#pragma once

#include "FAQWindow/FAQInfo.h"
#include "Platform/Reactive/Observable.h"
#include "Utils/EDockCategory.h"

namespace Companion {

// The model of the FAQ list, one for the scene. Its streams replay nothing.
// Main thread only.
class IFAQ {
public:
    virtual ~IFAQ() = default;

    // A request to leave the list for a dock category (close: Home, chat
    // button: Chat).
    virtual Platform::Observable<EDockCategory> OpenCategoryObservable() const = 0;
    // A request to open an entry.
    virtual Platform::Observable<FAQInfo> OpenContent() const = 0;

    virtual void OpenCategory(EDockCategory category) = 0;
    virtual void OpenFAQContent(FAQInfo content) = 0;
};

} // namespace Companion
