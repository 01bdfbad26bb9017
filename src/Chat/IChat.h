#pragma once

#include "Chat/MessageData.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ObservableList.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Utils/Data/ManagerData.h"

#include <optional>
#include <string>

namespace Companion {

// The model of the support-chat window, one for the scene, serving every
// opening from Start to Close. Main thread only.
class IChat {
public:
    virtual ~IChat() = default;

    // The repository's messages, oldest first.
    virtual const Platform::ObservableList<MessageData>& Messages() const = 0;
    // The manager's card; none until the first reply. Every reply notifies.
    virtual Platform::ReadOnlyReactiveProperty<std::optional<Companion::ManagerData>> ManagerData() const = 0;
    virtual Platform::ReadOnlyReactiveProperty<bool> ShouldShowLoading() const = 0;
    // The list index of each message the user sent, once shown.
    virtual Platform::Observable<int> UserSendedMessage() const = 0;
    // The keyboard's height in screen pixels; 0 when it goes down.
    virtual Platform::Observable<int> MoveChatObservable() const = 0;
    virtual Platform::Observable<bool> ChangeQuickMessagePanelVisibilityObservable() const = 0;

    // Starts the stream (once) and the manager poll of this opening; a
    // second Start replaces the poll.
    virtual void Start() = 0;
    // Ends the manager poll; queued texts and loads in flight go on.
    virtual void Close() = 0;
    // The input field gained (true) or lost (false) the focus; completes at
    // the end of the frame.
    virtual Platform::Task<> MoveChat(bool isMoveUpwards) = 0;
    // One older history page; false once the history is exhausted.
    virtual Platform::Task<bool> TryLoadHistory(Platform::CancellationToken token) = 0;
    virtual void LastVisibleItemUpdated(int itemIndex) = 0;
    // Queues one text and completes when the queue has been sent. An empty
    // text fails with ArgumentException "Can not be null or empty"
    // ("viewMessage"). A text whose post failed stays first in the queue and
    // goes out with the next run; the failure reaches every waiting caller.
    virtual Platform::Task<> SendMessage(std::string viewMessage, Platform::CancellationToken token) = 0;
};

} // namespace Companion
