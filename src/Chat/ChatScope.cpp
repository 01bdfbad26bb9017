#include "Chat/ChatScope.h"

#include "Chat/IChat.h"
#include "Chat/Views/MessageSenderPresenter.h"
#include "Chat/Views/MessagesListHandler.h"

namespace Companion {

void ChatScope::Setup(MessagesListView* messagesListView, MessageSenderView* messagesSenderView) {
    _messagesListView = messagesListView;
    _messagesSenderView = messagesSenderView;
}

void ChatScope::Configure(Platform::ContainerBuilder& builder) {
    builder
        .RegisterEntryPoint([list = _messagesListView](Platform::IObjectResolver&) {
            return std::make_shared<MessagesListHandler>(list.Get());
        })
        .As<IMessagesListHandler>();
    builder.RegisterEntryPoint([sender = _messagesSenderView](Platform::IObjectResolver& resolver) {
        return std::make_shared<MessageSenderPresenter>(sender.Get(), resolver.Resolve<IChat>());
    });
}

} // namespace Companion
