/*
 * Builds a container from the chat installer and a few registrations made by hand, then checks
 * that the scope shares one message store and that reconnections are handled for as long as the
 * scope lives, and no longer. The proof comes from the loopback server, where a handled
 * reconnection shows up as an unread-count request.
 */
#include "Chat/Chat.h"
#include "Chat/ChatInstaller.h"
#include "Chat/ChatMessagesStream.h"
#include "Chat/ChatServerFixture.h"
#include "Chat/IMessagesRepository.h"
#include "Db/ChatParameters/Impl/ChatParameters.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"

#include <gtest/gtest.h>

namespace {

class ChatInstallerTests : public ChatTesting::ChatServerFixture {};

TEST_F(ChatInstallerTests, SharesOneStoreAndStartsTheReconnectionHandlerWithTheScope) {
    Platform::ContainerBuilder builder;
    builder.RegisterInstance<Companion::Client>(_client);
    builder.RegisterInstance<Companion::ITextureProvider>(_textureProvider);
    builder.RegisterInstance<Companion::ILogger>(_logger);
    builder.RegisterInstance<Companion::IChatParameters>(std::make_shared<Companion::ChatParameters>());
    Companion::ChatInstaller().Install(builder);
    std::shared_ptr<Platform::LifetimeScope> scope = builder.Build();

    auto chat = scope->Resolve<Companion::IChat>();
    EXPECT_EQ(chat, scope->Resolve<Companion::IChat>()) << "one model for the scene";
    EXPECT_NE(std::dynamic_pointer_cast<Companion::Chat>(chat), nullptr);
    auto repository = scope->Resolve<Companion::IMessagesRepository>();
    // Compares addresses, not contents: two separate empty lists would look alike, but only a
    // shared store has one address.
    EXPECT_EQ(&chat->Messages(), &repository->LoadedMessages());

    // A reconnection reaches the handler: it catches up (nothing is shown
    // yet) and refreshes the unread count.
    auto stream = std::dynamic_pointer_cast<Companion::ChatMessagesStream>(
        scope->Resolve<Companion::IChatMessagesStream>());
    ASSERT_NE(stream, nullptr);
    _server.SetUnreadCount(6);
    stream->OnReconnect();
    ASSERT_TRUE(Network([&] { return repository->UnreadCount().Value() == 6; }));
    EXPECT_EQ(_server.Requests("/mobile/chat/unread-count").size(), 1U);

    scope->Dispose();
    stream->OnReconnect();
    // Twenty steps without time passing give a stray request the chance to arrive; checked at
    // once, the count of 1 could hold merely because nothing had run yet.
    Step(20, 0.0);
    EXPECT_EQ(_server.Requests("/mobile/chat/unread-count").size(), 1U) << "the handler went with the scope";
}

} // namespace
