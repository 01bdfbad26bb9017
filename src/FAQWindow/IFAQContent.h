#pragma once

#include "FAQWindow/FAQInfo.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Platform/Reactive/Unit.h"

namespace Companion {

// The model of the FAQ entry page, one for the scene. Main thread only.
class IFAQContent {
public:
    virtual ~IFAQContent() = default;

    // The back button of the most recently opened entry page: each opening's
    // presenter sets it, so read it after the opening. Empty (never emits)
    // before the first.
    virtual Platform::Observable<Platform::Unit> BackButtonPressed() const = 0;
    virtual void SetBackButtonPressed(Platform::Observable<Platform::Unit> backButtonPressed) = 0;
    // The entry to show.
    virtual Platform::ReadOnlyReactiveProperty<FAQInfo> Content() const = 0;

    virtual void Initialize(FAQInfo content) = 0;
};

} // namespace Companion
