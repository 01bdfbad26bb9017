/*
 * Binds the chat's interfaces to their implementations in one container, so the stream, the
 * window's model and the reconnection handler all work on the same message repository.
 */
#include "Chat/ChatInstaller.h"

#include "Chat/Chat.h"
#include "Chat/ChatMessagesStream.h"
#include "Chat/ChatReconnectionHandler.h"
#include "Chat/MessagesRepository.h"
#include "Chat/Views/ChatPresenter.h"
#include "Chat/Views/ChatView.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void ChatInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IChat, Chat, ChatPresenter, ChatView>(&builder);
    builder.Register<MessagesRepository>(Platform::Lifetime::Singleton)
        .AsImplementedInterfaces<IMessagesRepository>();
    builder.Register<ChatMessagesStream>(Platform::Lifetime::Singleton).As<IChatMessagesStream>();
    // No interface is named because no chat class asks for the handler; it is reached through
    // IInitializable and IDisposable.
    builder.Register<ChatReconnectionHandler>(Platform::Lifetime::Singleton).AsImplementedInterfaces();
}

} // namespace Companion
