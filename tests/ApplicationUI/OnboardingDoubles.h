#pragma once

// The signed-in services the loading screen starts, played by scripts: each
// counts its calls, and the two loads answer from a queue of outcomes
// (success when empty). Header-only.

#include "Chat/IChatMessagesStream.h"
#include "FeedWindow/IFeed.h"
#include "PermissionService/IPermissionService.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/Subject.h"
#include "Services/PartnersService/IPartnersService.h"
#include "Services/PushMessaging/IPushMessagingService.h"

#include <deque>
#include <exception>

namespace Testing {

// Takes one result from the front of the queue and returns a task that is already finished. With
// {false, true} the first call fails, the second succeeds, and later calls succeed because the
// queue is empty.
inline Platform::Task<> Outcome(std::deque<bool>& outcomes, const char* what) {
    bool succeeds = true;
    if (!outcomes.empty()) {
        succeeds = outcomes.front();
        outcomes.pop_front();
    }
    if (succeeds) {
        return Platform::Task<>::CompletedTask();
    }
    return Platform::Task<>::FromException(
        std::make_exception_ptr(Platform::InvalidOperationException(what)));
}

class ScriptedPartners final : public Companion::IPartnersService {
public:
    const Companion::PartnerMap& Partners() const override { return _partners; }
    Companion::EInitializingState InitializingState() const override { return State; }
    Platform::Task<> InitializeAsync(Platform::CancellationToken) override {
        ++Loads;
        Platform::Task<> outcome = Outcome(Outcomes, "partners unreachable");
        // The outcome is already complete, so its fault can be read straight away. A failed load
        // puts the state back to None, even after an earlier success, and the caller still
        // receives the faulted task.
        State =
            outcome.IsFaulted() ? Companion::EInitializingState::None : Companion::EInitializingState::Done;
        return outcome;
    }

    Companion::EInitializingState State = Companion::EInitializingState::None;
    std::deque<bool> Outcomes;
    int Loads = 0;

private:
    Companion::PartnerMap _partners;
};

class ScriptedFeed final : public Companion::IFeed {
public:
    // Nothing fills this list, so a successful load reports true without adding any items.
    const Platform::ObservableList<Companion::FeedSchema>& FeedData() const override { return _items; }
    Platform::Observable<int> OpenFeedContentObservable() const override { return _open; }
    Platform::Observable<Platform::Unit> LoadMoreNewsObservable() const override { return _more; }
    void OpenFeedContent(int id) override { _open.OnNext(id); }
    Platform::Task<bool> TryLoadMoreFeed(Platform::CancellationToken) override {
        ++Loads;
        return Load(Outcome(Outcomes, "feed unreachable"));
    }

    std::deque<bool> Outcomes;
    int Loads = 0;

private:
    // Turns the plain outcome into a bool result: awaiting a faulted outcome rethrows its
    // exception, so the returned task fails too and never yields false. The task is taken by value
    // so that it lives in the coroutine's frame.
    static Platform::Task<bool> Load(Platform::Task<> outcome) {
        co_await outcome;
        co_return true;
    }

    Platform::ObservableList<Companion::FeedSchema> _items;
    Platform::Subject<int> _open;
    Platform::Subject<Platform::Unit> _more;
};

class CountingPush final : public Companion::IPushMessagingService {
public:
    Platform::Task<> Initialize(Platform::CancellationToken) override {
        ++Initializations;
        return Platform::Task<>::CompletedTask();
    }
    // There is no token at any time, even after Initialize.
    std::optional<std::string> GetToken() const override { return std::nullopt; }
    int Initializations = 0;
};

class CountingPermissions final : public Companion::IPermissionService {
public:
    // Answers Granted without a dialog and without counting; only notification requests are
    // counted.
    Platform::Task<Companion::EPermissionStates>
    RequestPermissionAndroidAsync(std::string, Platform::CancellationToken) override {
        return Platform::Task<Companion::EPermissionStates>::FromResult(
            Companion::EPermissionStates::Granted);
    }
    Platform::Task<Companion::EPermissionStates>
    RequestPermissionIOSAsync(std::string, Platform::CancellationToken) override {
        return Platform::Task<Companion::EPermissionStates>::FromResult(
            Companion::EPermissionStates::Granted);
    }
    Platform::Task<> RequestNotificationPermission() override {
        ++NotificationRequests;
        return Platform::Task<>::CompletedTask();
    }
    bool HasPermission(std::string_view) const override { return true; }
    int NotificationRequests = 0;
};

class CountingStream final : public Companion::IChatMessagesStream {
public:
    // The subject is private and nothing here emits on it, so subscribers never see a reconnect.
    Platform::Observable<Platform::Unit> ReconnectObservable() const override { return _reconnect; }
    void Start() override { ++Starts; }
    int Starts = 0;

private:
    Platform::Subject<Platform::Unit> _reconnect;
};

} // namespace Testing
