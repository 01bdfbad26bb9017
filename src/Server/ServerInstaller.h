#pragma once

// The HTTP stack of the application-wide scope, all singletons: the
// request-builder factory, the builder pool (an entry point, so the scope
// disposes it; resolvable as IObjectPool<HttpRequestBuilder>), JsonSerializer
// as ISerializer, one HttpTransport shared by DefaultHttpClient (as
// IHttpClient and IDisposable) and the event streams, Server as IServer and
// IDisposable, and Client as itself.

#include "Platform/Container/IInstaller.h"

namespace Companion {

class ServerInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
