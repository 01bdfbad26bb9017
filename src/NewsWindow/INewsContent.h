#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Platform/Reactive/Unit.h"
#include "Utils/Data/NewsContentData.h"

namespace Companion {

// The model of the news page, one for the scene; it keeps the last loaded
// item. Main thread only.
class INewsContent {
public:
    virtual ~INewsContent() = default;

    // The last loaded item; the empty record before the first.
    virtual Platform::ReadOnlyReactiveProperty<NewsContentData> Content() const = 0;
    // True while a load runs.
    virtual Platform::ReadOnlyReactiveProperty<bool> IsLoading() const = 0;
    // True after a load that failed, until the next one starts.
    virtual Platform::ReadOnlyReactiveProperty<bool> IsFailed() const = 0;
    // One event per OnBackButtonPressed; no replay.
    virtual Platform::Observable<Platform::Unit> BackButtonPressed() const = 0;

    // Loads one item through the news repository. A failure or cancellation
    // ends the task with it; Content keeps its value and IsLoading goes back
    // to false (IsFailed true unless cancelled).
    virtual Platform::Task<> OpenNewsContent(int id, Platform::CancellationToken token) = 0;
    virtual void OnBackButtonPressed() = 0;
};

} // namespace Companion
