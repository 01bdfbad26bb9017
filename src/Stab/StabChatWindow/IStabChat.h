#pragma once

#include "Chat/MessageData.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ObservableList.h"

#include <string>

namespace Companion {

// The demonstration chat: the user's messages are kept in memory and shown,
// nothing is sent. Main thread only.
class IStabChat {
public:
    virtual ~IStabChat() = default;

    virtual const Platform::ObservableList<MessageData>& Messages() const = 0;
    // The keyboard height the chat must clear; 0 to return to rest.
    virtual Platform::Observable<int> MoveChatObservable() const = 0;
    virtual Platform::Observable<bool> ChangeQuickMessagePanelVisibilityObservable() const = 0;

    // Appends the user's message. Throws ArgumentException "Can not be null
    // or empty" naming "viewMessage" for an empty text.
    virtual void SendMessage(const std::string& viewMessage) = 0;
    // At the end of the frame: hides the quick messages while the keyboard
    // is up and lifts the chat above it, or lowers it again.
    virtual Platform::Task<> MoveChat(bool isMoveUpwards) = 0;
    virtual void Clear() = 0;
};

} // namespace Companion
