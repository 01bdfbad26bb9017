#pragma once

// The in-process push-messaging client: topic subscriptions, the
// registration token and incoming messages as events, and the dependency
// check a push client makes before it works. This player has no push
// service behind it, so it invents nothing: tokens and messages come only
// from a real source feeding DeliverToken / DeliverMessage, or a test.
// Main thread only; events are raised on the delivering (main) thread.

#include "Platform/Async/Task.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Core/Event.h"

#include <map>
#include <set>
#include <string>

namespace Platform {

struct PushMessage {
    std::string From;
    std::string MessageId;
    std::string Title;
    std::string Body;
    std::map<std::string, std::string> Data;

    // "From: …, MessageId: …, Title: …, Body: …, Data: {key=value, …}".
    std::string ToString() const;
};

enum class PushDependencyStatus { Available, UnavailableOther };

class PushClient {
public:
    PushClient();

    // The client of the process.
    static PushClient& Default();

    // Completes once the topic is recorded (at once in process).
    Task<> SubscribeAsync(std::string topic);
    bool IsSubscribed(const std::string& topic) const { return _topics.count(topic) > 0; }
    int SubscribeCount() const { return _subscribeCount; }

    // The dependency check: Available at once unless a test holds it.
    Task<PushDependencyStatus> CheckDependenciesAsync();
    // Makes later checks wait until CompleteDependencyCheck (tests).
    void HoldDependencyCheck();
    void CompleteDependencyCheck(PushDependencyStatus status = PushDependencyStatus::Available);

    Event<std::string>& TokenReceived() { return _tokenReceived; }
    Event<PushMessage>& MessageReceived() { return _messageReceived; }

    // Hands a registration token or a message to the subscribers.
    void DeliverToken(const std::string& token) { _tokenReceived.Invoke(token); }
    void DeliverMessage(const PushMessage& message) { _messageReceived.Invoke(message); }

private:
    std::set<std::string> _topics;
    int _subscribeCount = 0;
    bool _holdCheck = false;
    TaskCompletionSource<PushDependencyStatus> _check;
    Event<std::string> _tokenReceived;
    Event<PushMessage> _messageReceived;
};

} // namespace Platform
