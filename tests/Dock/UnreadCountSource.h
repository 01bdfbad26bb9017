/*
 * Lets a test push unread counts by hand into code that expects a message repository.
 * SetUnreadCount writes a reactive property, and UnreadCount hands out a read-only view of it, so
 * consumers see each change through the ordinary interface.
 */
#pragma once

// The chat repository's unread counter alone, for the dock's relay: every
// other member is the repository's idle answer. Header-only.

#include "Chat/IMessagesRepository.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"

namespace Testing {

class UnreadCountSource final : public Companion::IMessagesRepository {
public:
    // Returned by reference, so this object must outlive whoever holds the list, which stays
    // empty.
    const Platform::ObservableList<Companion::MessageData>& LoadedMessages() const override {
        return _messages;
    }
    // Nothing here emits on this subject, so subscribers receive no values.
    Platform::Observable<int> UserSendedMessage() const override { return _userSended; }
    Platform::ReadOnlyReactiveProperty<int> UnreadCount() const override { return _unreadCount.AsReadOnly(); }
    Platform::ReadOnlyReactiveProperty<bool> ShouldShowLoading() const override {
        return _loading.AsReadOnly();
    }
    // The asynchronous members return tasks that are already complete, so awaiting them needs no
    // loop.
    Platform::Task<> StartAsync(Platform::CancellationToken) override {
        return Platform::Task<>::CompletedTask();
    }
    // Answers that nothing more was loaded.
    Platform::Task<bool> TryLoadMoreAsync(Platform::CancellationToken) override {
        return Platform::Task<bool>::FromResult(false);
    }
    Platform::Task<> LoadMoreAfterReconnectAsync(Platform::CancellationToken) override {
        return Platform::Task<>::CompletedTask();
    }
    Platform::Task<> ReadMessagesAsync(Platform::CancellationToken) override {
        return Platform::Task<>::CompletedTask();
    }
    Platform::Task<> AddToEnd(Companion::ChatMessageResponseSchema, Platform::CancellationToken,
                              bool) override {
        return Platform::Task<>::CompletedTask();
    }
    void LastSeenMessageUpdated(int) override {}

    void SetUnreadCount(int count) { _unreadCount.SetValue(count); }

private:
    Platform::ObservableList<Companion::MessageData> _messages;
    Platform::Subject<int> _userSended;
    // Starts at 0, which is the count a dock relays if it is started before a test sets one.
    Platform::ReactiveProperty<int> _unreadCount{0};
    Platform::ReactiveProperty<bool> _loading{false};
};

} // namespace Testing
