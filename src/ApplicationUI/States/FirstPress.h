#pragma once

// The states wait for whichever of a window's streams yields first. The
// waits on the other streams end with it, so no press of a later visit is
// taken by a wait left behind. Main thread only.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Async/WhenAny.h"
#include "Platform/Reactive/FirstAsync.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"

#include <vector>

namespace Companion {

// The index of the first stream to yield an element, or to end; cancelled
// with `token`. A stream's failure fails the wait.
inline Platform::Task<int> FirstPressAsync(std::vector<Platform::Observable<Platform::Unit>> streams,
                                           Platform::CancellationToken token) {
    auto source = Platform::CancellationTokenSource::CreateLinkedTokenSource({token});
    std::vector<Platform::Task<std::optional<Platform::Unit>>> waits;
    waits.reserve(streams.size());
    for (const auto& stream : streams) {
        waits.push_back(Platform::FirstOrEndAsync(stream, source.Token()));
    }
    std::exception_ptr failure;
    int index = -1;
    try {
        Platform::Task<std::pair<int, std::optional<Platform::Unit>>> first =
            Platform::WhenAny(std::move(waits));
        index = (co_await first).first;
    } catch (...) {
        failure = std::current_exception();
    }
    source.Cancel();
    source.Dispose();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return index;
}

} // namespace Companion
