#pragma once

#include "Chat/Views/MessageSenderView.h"
#include "Chat/Views/MessagesListView.h"
#include "Platform/Container/ScopeOwner.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"

namespace Companion {

// The child scope on the chat view's object: starts the list handler and
// the input bar's presenter for as long as the view lives. Its parent is
// the scope that instantiates the view, so IChat resolves there. Main
// thread only.
class ChatScope : public Platform::Component, public Platform::ScopeOwner {
public:
    void Setup(MessagesListView* messagesListView, MessageSenderView* messagesSenderView);

protected:
    void Configure(Platform::ContainerBuilder& builder) override;

private:
    Platform::Ref<MessagesListView> _messagesListView;
    Platform::Ref<MessageSenderView> _messagesSenderView;
};

} // namespace Companion
