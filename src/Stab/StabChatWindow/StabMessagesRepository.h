/*
 * Holds the chat messages in memory in a single observable list. Readers get a const reference to
 * it, so changes go through AddToEnd and Clear.
 */
#pragma once

#include "Stab/StabChatWindow/IStabMessagesRepository.h"

namespace Companion {

class StabMessagesRepository final : public IStabMessagesRepository {
public:
    const Platform::ObservableList<MessageData>& Messages() const override { return _messages; }
    void AddToEnd(MessageData messageData) override { _messages.Add(std::move(messageData)); }
    void Clear() override { _messages.Clear(); }

private:
    Platform::ObservableList<MessageData> _messages;
};

} // namespace Companion
