/*
 * Builds a container through the server installer, with a logger registered beforehand, and checks
 * which concrete types stand behind the resolved interfaces and which resolutions share one
 * instance. It then borrows a request builder twice from the resolved pool to show that the second
 * borrower does not see the first one's body.
 */
#include "Logger/EngineLogger.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Server/DefaultHttpClient.h"
#include "Server/HttpRequestBuilderPool.h"
#include "Server/JsonSerializer.h"
#include "Server/ServerInstaller.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>

namespace {

class ServerInstallerTests : public Testing::PlayerLoopFixture {};

TEST_F(ServerInstallerTests, RegistersOneSharedHttpStack) {
    Platform::ContainerBuilder builder;
    builder.Register<Companion::EngineLogger>(Platform::Lifetime::Singleton).As<Companion::ILogger>();
    Companion::ServerInstaller().Install(builder);
    auto scope = builder.Build();

    auto pool = scope->Resolve<Platform::IObjectPool<Companion::HttpRequestBuilder>>();
    EXPECT_EQ(pool.get(), scope->Resolve<Companion::HttpRequestBuilderPool>().get());
    EXPECT_NE(dynamic_cast<Companion::JsonSerializer*>(scope->Resolve<Companion::ISerializer>().get()),
              nullptr);
    auto client = scope->Resolve<Companion::IHttpClient>();
    EXPECT_NE(dynamic_cast<Companion::DefaultHttpClient*>(client.get()), nullptr);
    EXPECT_EQ(client.get(), scope->Resolve<Companion::IHttpClient>().get());

    // The builder goes back with "x" still set. The next borrower has to read an empty body, or
    // the content of one request would end up in another.
    Companion::HttpRequestBuilder* borrowed = pool->Get();
    borrowed->SetBody("x");
    pool->Release(borrowed);
    Platform::PooledObject<Companion::HttpRequestBuilder> again = pool->GetPooled();
    EXPECT_EQ(again->Create().Body(), "");
    again.Dispose();
    scope->Dispose();
}

} // namespace
