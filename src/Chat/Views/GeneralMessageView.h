#pragma once

#include "Chat/MessageData.h"
#include "Chat/Views/ChatItem.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"

namespace Companion {

// One list item with two bubbles, the user's (right) and the manager's
// (left); the message's sender picks which one shows. Main thread only.
class GeneralMessageView : public Platform::Component {
public:
    void Setup(ChatItem* userMessageView, ChatItem* managerMessageView);

    // Shows `data` in the bubble of its sender. A sender that is neither
    // throws InvalidDataException and leaves the item as it was.
    // `needAnimate` has no effect.
    void CreateMessage(const MessageData& data, bool needAnimate);
    static void FillView(ChatItem& item, const MessageData& data);

    ChatItem* UserMessageView() const { return _userMessageView.Get(); }
    ChatItem* ManagerMessageView() const { return _managerMessageView.Get(); }

protected:
    void Awake() override;

private:
    Platform::Ref<ChatItem> _userMessageView;
    Platform::Ref<ChatItem> _managerMessageView;
};

} // namespace Companion
