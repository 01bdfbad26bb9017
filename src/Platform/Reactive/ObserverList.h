#pragma once

// The observers of one source and the safe walk over them, shared by every
// subject-like type. Main thread only.
//
// Observers may subscribe, unsubscribe (themselves or others) and emit again
// while a value is being delivered: entries live on the heap and removed ones
// are only marked until no walk is running; observers added during a walk get
// the next value, not the current one. A throwing observer is reported to the
// unhandled-error handler and the walk goes on.

#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observer.h"
#include "Platform/Reactive/UnhandledErrorHandler.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

template <class T> class ObserverList {
public:
    // Adds `observer`, first calling `greet(observer, removed)` for it alone
    // (current value, replayed values); greet stops when `removed` turns true
    // (the observer was disposed or the source ended meanwhile). `self` is this list as its owner shares it;
    // the returned handle removes the observer while the list is alive.
    template <class Greet>
    Disposable Add(const std::weak_ptr<ObserverList>& self, Observer<T> observer, Greet&& greet) {
        Normalise(observer);
        auto entry = std::make_unique<Entry>(Entry{_nextId++, std::move(observer), false});
        Entry* added = entry.get();
        _entries.push_back(std::move(entry));
        bool removed = false;
        {
            WalkGuard guard(*this);
            try {
                greet(added->Observer, std::as_const(added->Removed));
            } catch (...) {
                ReportUnhandledError(std::current_exception());
            }
            // Read before the guard may compact the entry away.
            removed = added->Removed;
        }
        if (removed) {
            return {};
        }
        return Disposable([self, id = added->Id] {
            if (auto list = self.lock()) {
                list->Remove(id);
            }
        });
    }

    void Remove(std::uint64_t id) {
        auto found = std::find_if(_entries.begin(), _entries.end(),
                                  [id](const auto& entry) { return entry->Id == id && !entry->Removed; });
        if (found == _entries.end()) {
            return;
        }
        (*found)->Removed = true;
        if (_walking == 0) {
            // Destroyed after the erase: its callbacks may own handles that
            // reach back into this list.
            auto removed = std::move(*found);
            _entries.erase(found);
        } else {
            _needsCompaction = true;
        }
    }

    void OnNext(const T& value) {
        WalkGuard guard(*this);
        const std::size_t count = _entries.size();
        for (std::size_t index = 0; index < count; ++index) {
            Entry* entry = _entries[index].get();
            if (entry->Removed) {
                continue;
            }
            try {
                entry->Observer.OnNext(value);
            } catch (...) {
                ReportUnhandledError(std::current_exception());
            }
        }
    }

    // Delivers the end to every observer and removes them all.
    void OnError(const std::exception_ptr& error) {
        Terminate([&error](Observer<T>& observer) { DeliverError(observer, error); });
    }

    void OnCompleted() {
        Terminate([](Observer<T>& observer) {
            if (observer.OnCompleted) {
                observer.OnCompleted();
            }
        });
    }

    static void DeliverError(Observer<T>& observer, const std::exception_ptr& error) {
        if (observer.OnError) {
            observer.OnError(error);
        } else {
            ReportUnhandledError(error);
        }
    }

    std::size_t Count() const {
        return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                      [](const auto& entry) { return !entry->Removed; }));
    }

private:
    struct Entry {
        std::uint64_t Id;
        Platform::Observer<T> Observer;
        bool Removed;
    };

    class WalkGuard {
    public:
        explicit WalkGuard(ObserverList& list) : _list(list) { ++_list._walking; }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;
        ~WalkGuard() {
            if (--_list._walking == 0 && _list._needsCompaction) {
                _list._needsCompaction = false;
                auto& entries = _list._entries;
                const auto firstRemoved = std::stable_partition(
                    entries.begin(), entries.end(), [](const auto& entry) { return !entry->Removed; });
                // Destroyed once the list is consistent again (see Remove).
                std::vector<std::unique_ptr<Entry>> removed(std::make_move_iterator(firstRemoved),
                                                            std::make_move_iterator(entries.end()));
                entries.erase(firstRemoved, entries.end());
            }
        }

    private:
        ObserverList& _list;
    };

    static void Normalise(Observer<T>& observer) {
        if (!observer.OnNext) {
            observer.OnNext = [](const T&) {};
        }
    }

    template <class Deliver> void Terminate(Deliver deliver) {
        WalkGuard guard(*this);
        const std::size_t count = _entries.size();
        for (std::size_t index = 0; index < count; ++index) {
            Entry* entry = _entries[index].get();
            if (entry->Removed) {
                continue;
            }
            // Marked first: disposing the handle from inside the end is a no-op.
            entry->Removed = true;
            _needsCompaction = true;
            try {
                deliver(entry->Observer);
            } catch (...) {
                ReportUnhandledError(std::current_exception());
            }
        }
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 1;
    int _walking = 0;
    bool _needsCompaction = false;
};

} // namespace Platform
