#pragma once

// One view element per item of an ObservableList, kept in list order: the
// element maker runs for the items already in the list when the view is made
// (in list order), then for every added or replacing item. Each change is
// published after the view has followed it, carrying the items with their
// view elements, so the owner can destroy the elements that left (a Reset
// carries all the elements of before). Made by ObservableList::CreateView.
// Main thread only. The element maker must not throw.

#include "Platform/Reactive/CollectionChangedEvent.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

namespace Platform {

template <class T, class V> struct SynchronizedViewEntry {
    T Item;
    V View;
};

// As CollectionChangedEvent, with the view elements beside the items.
template <class T, class V> struct SynchronizedViewChangedEvent {
    CollectionChangedAction Action = CollectionChangedAction::Reset;
    std::vector<SynchronizedViewEntry<T, V>> NewEntries;
    std::size_t NewStartingIndex = 0;
    std::vector<SynchronizedViewEntry<T, V>> OldEntries;
    std::size_t OldStartingIndex = 0;
};

template <class T, class V> class SynchronizedView {
public:
    using Entry = SynchronizedViewEntry<T, V>;
    using ChangedEvent = SynchronizedViewChangedEvent<T, V>;

    SynchronizedView(const std::vector<T>& items, const Observable<CollectionChangedEvent<T>>& changes,
                     std::function<V(const T&)> maker)
        : _maker(std::move(maker)) {
        ThrowIfEmpty(_maker);
        _entries.reserve(items.size());
        for (const auto& item : items) {
            _entries.push_back(Make(item));
        }
        _subscription =
            changes.Subscribe([this](const CollectionChangedEvent<T>& change) { Follow(change); });
    }
    SynchronizedView(const SynchronizedView&) = delete;
    SynchronizedView& operator=(const SynchronizedView&) = delete;

    // Stops following the list and completes the change stream; the
    // elements stay with the view.
    void Dispose() {
        _subscription.Dispose();
        _changed.Dispose();
    }

    std::size_t Count() const { return _entries.size(); }
    const Entry& operator[](std::size_t index) const { return _entries.at(index); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    Observable<ChangedEvent> ObserveChanged() const { return _changed; }

private:
    static void ThrowIfEmpty(const std::function<V(const T&)>& maker) {
        if (!maker) {
            throw ArgumentNullException("maker");
        }
    }

    Entry Make(const T& item) { return Entry{item, _maker(item)}; }

    void Follow(const CollectionChangedEvent<T>& change) {
        ChangedEvent event{change.Action, {}, change.NewStartingIndex, {}, change.OldStartingIndex};
        using Difference = typename std::vector<Entry>::difference_type;
        const auto at = [this](std::size_t index) {
            return _entries.begin() + static_cast<Difference>(index);
        };
        switch (change.Action) {
        case CollectionChangedAction::Add:
            for (const auto& item : change.NewItems) {
                event.NewEntries.push_back(Make(item));
            }
            _entries.insert(at(change.NewStartingIndex), event.NewEntries.begin(), event.NewEntries.end());
            break;
        case CollectionChangedAction::Remove: {
            const auto first = at(change.OldStartingIndex);
            const auto last = first + static_cast<Difference>(change.OldItems.size());
            event.OldEntries.assign(std::make_move_iterator(first), std::make_move_iterator(last));
            _entries.erase(first, last);
            break;
        }
        case CollectionChangedAction::Replace:
            event.OldEntries.push_back(std::move(*at(change.OldStartingIndex)));
            event.NewEntries.push_back(Make(change.NewItems.front()));
            *at(change.NewStartingIndex) = event.NewEntries.front();
            break;
        case CollectionChangedAction::Move: {
            Entry moved = std::move(*at(change.OldStartingIndex));
            _entries.erase(at(change.OldStartingIndex));
            _entries.insert(at(change.NewStartingIndex), moved);
            event.OldEntries.push_back(moved);
            event.NewEntries.push_back(std::move(moved));
            break;
        }
        case CollectionChangedAction::Reset:
            event.OldEntries = std::move(_entries);
            _entries.clear();
            for (const auto& item : change.NewItems) {
                _entries.push_back(Make(item));
            }
            event.NewEntries = _entries;
            break;
        }
        _changed.OnNext(event);
    }

    std::function<V(const T&)> _maker;
    std::vector<Entry> _entries;
    Subject<ChangedEvent> _changed;
    Disposable _subscription;
};

} // namespace Platform
