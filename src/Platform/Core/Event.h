#pragma once

// A multicast event: handlers are added and removed from any thread, and
// Invoke calls the handlers connected when it starts, in the order they were
// added, on the invoking thread. A handler may add or remove handlers
// (itself included) while being called: added ones wait for the next
// Invoke, removed ones that have not yet been called are skipped. An
// exception from a handler propagates out of Invoke and the later handlers
// are not called.

#include "Platform/Core/Exceptions.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {

namespace Detail {

struct EventSlotBase {
    std::atomic<bool> Connected{true};
};

class EventStateBase {
public:
    virtual ~EventStateBase() = default;
    virtual void Remove(const EventSlotBase* slot) = 0;
};

} // namespace Detail

// Keeps one handler connected while it lives; move-only. Disconnect (or
// destruction) removes the handler; when another thread is invoking the
// event at that moment, a call already under way still finishes.
class EventConnection {
public:
    EventConnection() = default;
    EventConnection(std::weak_ptr<Detail::EventStateBase> state, std::shared_ptr<Detail::EventSlotBase> slot)
        : _state(std::move(state)), _slot(std::move(slot)) {}
    EventConnection(EventConnection&&) noexcept = default;
    EventConnection& operator=(EventConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _state = std::move(other._state);
            _slot = std::move(other._slot);
        }
        return *this;
    }
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    ~EventConnection() { Disconnect(); }

    bool IsConnected() const { return _slot && _slot->Connected.load(std::memory_order_acquire); }

    // Safe to call more than once and after the event is gone.
    void Disconnect() noexcept {
        if (!_slot) {
            return;
        }
        _slot->Connected.store(false, std::memory_order_release);
        if (const auto state = _state.lock()) {
            state->Remove(_slot.get());
        }
        _slot.reset();
        _state.reset();
    }

private:
    std::weak_ptr<Detail::EventStateBase> _state;
    std::shared_ptr<Detail::EventSlotBase> _slot;
};

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Handlers still connected are dropped with the event; their
    // connections then disconnect as no-ops.
    ~Event() = default;

    // Connects `handler` until the returned connection is disconnected or
    // destroyed. Any thread. Throws ArgumentNullException for an empty
    // handler.
    [[nodiscard]] EventConnection Add(Handler handler) {
        if (!handler) {
            throw ArgumentNullException("handler");
        }
        auto slot = std::make_shared<Slot>(std::move(handler));
        _state->Add(slot);
        return EventConnection(_state, std::move(slot));
    }

    // Same as connection.Disconnect().
    void Remove(EventConnection& connection) { connection.Disconnect(); }

    // Disconnects every handler. Any thread.
    void Clear() { _state->Clear(); }

    // Calls each handler connected now with `args`. Any thread; handlers run
    // on the calling thread. Arguments are passed as lvalues to every
    // handler, so a handler must not move from them.
    void Invoke(const Args&... args) const {
        const auto slots = _state->Snapshot();
        if (!slots) {
            return;
        }
        for (const auto& slot : *slots) {
            if (slot->Connected.load(std::memory_order_acquire)) {
                slot->Call(args...);
            }
        }
    }

    void operator()(const Args&... args) const { Invoke(args...); }

    bool HasHandlers() const {
        const auto slots = _state->Snapshot();
        return slots && !slots->empty();
    }

private:
    struct Slot : Detail::EventSlotBase {
        explicit Slot(Handler handler) : Call(std::move(handler)) {}
        Handler Call;
    };

    using SlotList = std::vector<std::shared_ptr<Slot>>;

    // The list is copied on change and shared by Invoke, so invoking takes
    // the lock only to copy one pointer and never allocates.
    class State : public Detail::EventStateBase {
    public:
        void Add(std::shared_ptr<Slot> slot) {
            const std::lock_guard lock(_mutex);
            auto list = _slots ? std::make_shared<SlotList>(*_slots) : std::make_shared<SlotList>();
            list->push_back(std::move(slot));
            _slots = std::move(list);
        }

        void Remove(const Detail::EventSlotBase* slot) override {
            const std::lock_guard lock(_mutex);
            if (!_slots) {
                return;
            }
            auto list = std::make_shared<SlotList>();
            list->reserve(_slots->size());
            for (const auto& existing : *_slots) {
                if (existing.get() != slot) {
                    list->push_back(existing);
                }
            }
            _slots = std::move(list);
        }

        void Clear() {
            std::shared_ptr<const SlotList> old;
            {
                const std::lock_guard lock(_mutex);
                old = std::exchange(_slots, nullptr);
            }
            if (old) {
                for (const auto& slot : *old) {
                    slot->Connected.store(false, std::memory_order_release);
                }
            }
        }

        std::shared_ptr<const SlotList> Snapshot() const {
            const std::lock_guard lock(_mutex);
            return _slots;
        }

    private:
        mutable std::mutex _mutex;
        std::shared_ptr<const SlotList> _slots;
    };

    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Platform
