#pragma once

#include "Chat/MessageData.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ObservableList.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Server/ChatMessageResponseSchema.h"

namespace Companion {

// The in-memory store of the support chat: its messages, oldest first, and
// its unread counter. Shared by the chat window, the stream, the
// reconnection handler and the dock. Main thread only; operations may
// interleave at their awaits, each list change applied whole.
class IMessagesRepository {
public:
    virtual ~IMessagesRepository() = default;

    // The messages, oldest first; each id at most once.
    virtual const Platform::ObservableList<MessageData>& LoadedMessages() const = 0;
    // The list index of a message the user sent, when it is appended.
    virtual Platform::Observable<int> UserSendedMessage() const = 0;
    virtual Platform::ReadOnlyReactiveProperty<int> UnreadCount() const = 0;
    // True while the first history page loads.
    virtual Platform::ReadOnlyReactiveProperty<bool> ShouldShowLoading() const = 0;

    // Fetches the server's unread count once (the stream's start calls it).
    virtual Platform::Task<> StartAsync(Platform::CancellationToken token) = 0;
    // Loads the next older history page in front of the list; false, without
    // a request, once the history is exhausted. A failed page leaves the
    // cursor where it was, so the next call asks for the same page.
    virtual Platform::Task<bool> TryLoadMoreAsync(Platform::CancellationToken token) = 0;
    // Appends what was missed while the event stream was down; ends normally
    // when `token` is cancelled.
    virtual Platform::Task<> LoadMoreAfterReconnectAsync(Platform::CancellationToken token) = 0;
    // Refreshes the unread count and marks the newest message read.
    virtual Platform::Task<> ReadMessagesAsync(Platform::CancellationToken token) = 0;
    // Appends one live (`isUser` false) or sent (`isUser` true) message; a
    // message already held is not appended again.
    virtual Platform::Task<> AddToEnd(ChatMessageResponseSchema schema, Platform::CancellationToken token,
                                      bool isUser) = 0;
    // The list view reports its last visible item; a negative index is ignored.
    virtual void LastSeenMessageUpdated(int itemIndex) = 0;
};

} // namespace Companion
