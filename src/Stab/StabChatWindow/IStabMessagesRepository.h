#pragma once

#include "Chat/MessageData.h"
#include "Platform/Reactive/ObservableList.h"

namespace Companion {

// The demonstration chat's messages, in memory only. Main thread only.
class IStabMessagesRepository {
public:
    virtual ~IStabMessagesRepository() = default;

    virtual const Platform::ObservableList<MessageData>& Messages() const = 0;
    virtual void AddToEnd(MessageData messageData) = 0;
    virtual void Clear() = 0;
};

} // namespace Companion
