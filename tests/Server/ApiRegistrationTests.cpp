/*
 * Checks how the API client is put together: once through the container and once through the bare
 * constructors. The first test installs the server registrations on top of the fixture's
 * preferences and configuration, then signs in against the loopback server to show that the
 * resolved objects work together. The second passes null dependencies and reads from the exception
 * which one was refused.
 */
#include "ApiServerFixture.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Server/ServerInstaller.h"

#include <gtest/gtest.h>

namespace {

class ApiRegistrationTests : public Testing::ApiServerFixture {};

TEST_F(ApiRegistrationTests, InstallerGivesOneSignedInClientOverTheSharedStack) {
    Platform::ContainerBuilder builder;
    builder.Register<Companion::EngineLogger>(Platform::Lifetime::Singleton).As<Companion::ILogger>();
    // Sharing the fixture's instances matters for the configuration above all, since it carries
    // the address of the loopback server.
    builder.RegisterInstance(_preferences).As<Companion::IPreferences>();
    builder.RegisterInstance(_configuration).As<Companion::IApiClientConfiguration>();
    Companion::ServerInstaller().Install(builder);
    auto scope = builder.Build();

    auto client = scope->Resolve<Companion::Client>();
    EXPECT_EQ(client, scope->Resolve<Companion::Client>());
    EXPECT_NE(dynamic_cast<Companion::Server*>(scope->Resolve<Companion::IServer>().get()), nullptr);
    EXPECT_EQ(scope->Resolve<Platform::HttpTransport>(), scope->Resolve<Platform::HttpTransport>());

    Platform::Task<bool> signIn = client->TryAuthenticate("Q", std::nullopt);
    Finish(signIn);
    EXPECT_TRUE(signIn.Result());
    // The fixture numbers its sign-in replies, so the first one carries "A1". Reading it from a
    // separately resolved IServer shows that the client signed in on that same object.
    EXPECT_EQ(scope->Resolve<Companion::IServer>()->AccessToken(), "A1");
    scope->Dispose();
}

} // namespace

namespace {

// Turns a refused argument into its name. Other exceptions pass through, and the fallback text
// matches no parameter, so a constructor that accepts null fails the comparison.
template <class Make> std::string MissingName(Make make) {
    try {
        make();
    } catch (const Platform::ArgumentNullException& failure) {
        return failure.ParamName();
    }
    return "nothing refused";
}

TEST_F(ApiRegistrationTests, ConstructorsNameTheFirstMissingDependency) {
    using Companion::Client;
    using Companion::Server;
    // Each row supplies one more real argument than the last, so the first remaining null moves on
    // by one and the order of the checks is fixed as well.
    EXPECT_EQ(MissingName([] { Server(nullptr, nullptr, nullptr, nullptr); }), "httpRequestBuildersPool");
    EXPECT_EQ(MissingName([&] { Server(_pool, nullptr, nullptr, nullptr); }), "serializer");
    EXPECT_EQ(MissingName([&] { Server(_pool, _serializer, nullptr, nullptr); }), "httpClient");
    EXPECT_EQ(MissingName([&] { Server(_pool, _serializer, _httpClient, nullptr); }),
              "apiClientConfiguration");

    EXPECT_EQ(MissingName([] { Client(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }),
              "server");
    EXPECT_EQ(MissingName([&] { Client(_apiServer, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }),
              "logger");
    EXPECT_EQ(MissingName([&] { Client(_apiServer, _logger, nullptr, nullptr, nullptr, nullptr, nullptr); }),
              "httpRequestBuildersPool");
    EXPECT_EQ(MissingName([&] { Client(_apiServer, _logger, _pool, nullptr, nullptr, nullptr, nullptr); }),
              "preferences");
    EXPECT_EQ(
        MissingName([&] { Client(_apiServer, _logger, _pool, _preferences, nullptr, nullptr, nullptr); }),
        "serializer");
}

} // namespace
