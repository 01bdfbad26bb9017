/*
 * Records topic subscriptions, formats messages as text, and answers the dependency check at once
 * or, while held, through a completion source. HoldDependencyCheck has to come before the check
 * that is to wait.
 */
#include "Platform/Device/PushClient.h"

namespace Platform {

std::string PushMessage::ToString() const {
    std::string text =
        "From: " + From + ", MessageId: " + MessageId + ", Title: " + Title + ", Body: " + Body + ", Data: {";
    bool first = true;
    // Data is a std::map, so the pairs come out in key order, as in {a=1, b=2}.
    for (const auto& [key, value] : Data) {
        text += (first ? "" : ", ") + key + "=" + value;
        first = false;
    }
    return text + "}";
}

PushClient::PushClient() = default;

PushClient& PushClient::Default() {
    static PushClient client;
    return client;
}

Task<> PushClient::SubscribeAsync(std::string topic) {
    _topics.insert(std::move(topic));
    // Counts calls, so a repeated topic raises it although the set keeps one entry.
    ++_subscribeCount;
    return Task<>::CompletedTask();
}

Task<PushDependencyStatus> PushClient::CheckDependenciesAsync() {
    if (!_holdCheck) {
        return Task<PushDependencyStatus>::FromResult(PushDependencyStatus::Available);
    }
    return _check.Task();
}

void PushClient::HoldDependencyCheck() {
    _holdCheck = true;
    _check = TaskCompletionSource<PushDependencyStatus>();
}

void PushClient::CompleteDependencyCheck(PushDependencyStatus status) {
    _holdCheck = false;
    _check.TrySetResult(status);
}

} // namespace Platform
