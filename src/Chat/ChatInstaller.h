#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The chat's registrations in the scene scope: the chat window (IChat,
// Chat, ChatPresenter, ChatView; one model for the scene), the message
// repository, the stream and the reconnection handler, all singletons.
class ChatInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
