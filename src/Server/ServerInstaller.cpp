/*
 * Tells the container how to build the network layer; the lambdas leave construction to the
 * container. Server and DefaultHttpClient receive their parts through it, so a changed interface
 * here must match what their constructors ask for.
 */
#include "Server/ServerInstaller.h"

#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Net/HttpTransport.h"
#include "Server/Client.h"
#include "Server/DefaultHttpClient.h"
#include "Server/HttpRequestBuilderPool.h"
#include "Server/JsonSerializer.h"
#include "Server/Server.h"

namespace Companion {

void ServerInstaller::Install(Platform::ContainerBuilder& builder) {
    builder.RegisterFactory<HttpRequestBuilderFactory>(
        HttpRequestBuilderFactory([] { return std::make_unique<HttpRequestBuilder>(); }));
    // The pool's constructor takes the factory object itself, not a shared pointer, hence the
    // lambda that dereferences it.
    builder
        .RegisterEntryPoint([](Platform::IObjectResolver& resolver) {
            return std::make_shared<HttpRequestBuilderPool>(*resolver.Resolve<HttpRequestBuilderFactory>());
        })
        .AsSelf()
        .As<Platform::IObjectPool<HttpRequestBuilder>>();
    builder.Register<JsonSerializer>(Platform::Lifetime::Singleton).As<ISerializer>();
    // One network thread for the HTTP client and the event streams.
    builder
        .Register([](Platform::IObjectResolver&) { return std::make_shared<Platform::HttpTransport>(); },
                  Platform::Lifetime::Singleton)
        .AsSelf();
    // ILogger is not registered in this method, so the container must get it elsewhere.
    builder
        .Register(
            [](Platform::IObjectResolver& resolver) {
                return std::make_shared<DefaultHttpClient>(resolver.Resolve<ILogger>(),
                                                           resolver.Resolve<Platform::HttpTransport>());
            },
            Platform::Lifetime::Singleton)
        .AsImplementedInterfaces<IHttpClient, Platform::IDisposable>();
    // Built from Server::Inject, whose IApiClientConfiguration must also come from elsewhere.
    // IDisposable is listed so that the scope can cancel a running sign-in.
    builder.Register<Server>(Platform::Lifetime::Singleton)
        .AsImplementedInterfaces<IServer, Platform::IDisposable>();
    builder.Register<Client>(Platform::Lifetime::Singleton).AsSelf();
}

} // namespace Companion
