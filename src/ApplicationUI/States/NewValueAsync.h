#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/FirstAsync.h"
#include "Platform/Reactive/Observable.h"

#include <memory>

namespace Companion {

// The first value `source` publishes after this call: a value replayed to
// the new subscriber (a press of an earlier visit) is passed over. Main
// thread only.
template <class T>
Platform::Task<T> NewValueAsync(const Platform::Observable<T>& source,
                                const Platform::CancellationToken& cancellationToken) {
    auto subscribed = std::make_shared<bool>(false);
    Platform::Task<T> first =
        Platform::FirstAsync(source.Where([subscribed](const T&) { return *subscribed; }), cancellationToken);
    *subscribed = true;
    return first;
}

} // namespace Companion
