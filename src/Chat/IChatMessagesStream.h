#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"

namespace Companion {

// The live chat stream of the scene. Main thread only.
class IChatMessagesStream {
public:
    virtual ~IChatMessagesStream() = default;

    // One value each time the connection has opened again after it was lost.
    virtual Platform::Observable<Platform::Unit> ReconnectObservable() const = 0;
    // Opens the stream the first time; later calls return at once.
    virtual void Start() = 0;
};

} // namespace Companion
