#pragma once

#include "Platform/Reactive/Observable.h"
#include "Server/SSEFacadeWrapper.h"

namespace Companion {

// One event-stream connection kept alive, its events republished as hot
// streams (subscribers get only what comes after they subscribed). Main
// thread only.
class ISSEFacade {
public:
    virtual ~ISSEFacade() = default;

    // A connection has opened.
    virtual Platform::Observable<SSEFacadeWrapper> OpenObservable() const = 0;
    // A connection opened by a delayed reconnection has opened (after the
    // open event).
    virtual Platform::Observable<SSEFacadeWrapper> ReconnectObservable() const = 0;
    // The connection was closed by the server or by a failure.
    virtual Platform::Observable<SSEFacadeWrapper> CloseObservable() const = 0;
    // The text of each error the connection reports.
    virtual Platform::Observable<SSEFacadeWrapper> ErrorObservable() const = 0;
    // Never emits.
    virtual Platform::Observable<SSEFacadeWrapper> RetryObservable() const = 0;
    // The data of each event received.
    virtual Platform::Observable<SSEFacadeWrapper> MessageObservable() const = 0;
    // The text of each comment line received (keep-alives included).
    virtual Platform::Observable<SSEFacadeWrapper> CommentObservable() const = 0;
    // Every state change of the connection, with an empty text.
    virtual Platform::Observable<SSEFacadeWrapper> StateChangeObservable() const = 0;

    // Opens a connection. Throws InvalidOperationException "Sse is already
    // opened!" while one is open.
    virtual void Start() = 0;
    // Closes the open connection without a close event and cancels the
    // watchdog; nothing when no connection is open.
    virtual void Stop() = 0;
};

} // namespace Companion
