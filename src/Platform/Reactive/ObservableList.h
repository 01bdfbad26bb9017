#pragma once

// A list that publishes every change, with indexes, after making it (see
// CollectionChangedEvent). Hand out `const ObservableList<T>&` as the
// read-only list: reading, iterating, observing and CreateView are const.
// Main thread only. A bad index raises ArgumentOutOfRangeException before
// anything changes.

#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/CollectionChangedEvent.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/SynchronizedView.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Platform {

template <class T> class ObservableList {
public:
    using ChangedEvent = CollectionChangedEvent<T>;

    ObservableList() = default;
    explicit ObservableList(std::vector<T> items) : _items(std::move(items)) {}
    ObservableList(const ObservableList&) = delete;
    ObservableList& operator=(const ObservableList&) = delete;

    std::size_t Count() const { return _items.size(); }
    const T& operator[](std::size_t index) const {
        CheckIndex(index, _items.size(), "index");
        return _items[index];
    }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    // Every change from now on (no replay). Completes when the list is destroyed.
    Observable<ChangedEvent> ObserveChanged() const { return _changed; }

    void Add(T item) { Insert(_items.size(), std::move(item)); }

    // One Add event for all the items; nothing for an empty range.
    void AddRange(std::vector<T> items) { InsertRange(_items.size(), std::move(items)); }

    void Insert(std::size_t index, T item) {
        CheckIndex(index, _items.size() + 1, "index");
        _items.insert(At(index), item);
        Publish({CollectionChangedAction::Add, {std::move(item)}, index, {}, 0});
    }

    void InsertRange(std::size_t index, std::vector<T> items) {
        CheckIndex(index, _items.size() + 1, "index");
        if (items.empty()) {
            return;
        }
        _items.insert(At(index), items.begin(), items.end());
        Publish({CollectionChangedAction::Add, std::move(items), index, {}, 0});
    }

    void RemoveAt(std::size_t index) {
        CheckIndex(index, _items.size(), "index");
        T removed = std::move(_items[index]);
        _items.erase(At(index));
        Publish({CollectionChangedAction::Remove, {}, 0, {std::move(removed)}, index});
    }

    // Removes the first item equal to `item`; false when there is none.
    bool Remove(const T& item) requires std::equality_comparable<T> {
        const auto found = std::find(_items.begin(), _items.end(), item);
        if (found == _items.end()) {
            return false;
        }
        RemoveAt(static_cast<std::size_t>(found - _items.begin()));
        return true;
    }

    // Replaces the item at `index` (a Replace event).
    void Set(std::size_t index, T item) {
        CheckIndex(index, _items.size(), "index");
        T old = std::exchange(_items[index], item);
        Publish({CollectionChangedAction::Replace, {std::move(item)}, index, {std::move(old)}, index});
    }

    // Moves the item at `oldIndex` so that it stands at `newIndex`.
    void Move(std::size_t oldIndex, std::size_t newIndex) {
        CheckIndex(oldIndex, _items.size(), "oldIndex");
        CheckIndex(newIndex, _items.size(), "newIndex");
        T item = std::move(_items[oldIndex]);
        _items.erase(At(oldIndex));
        _items.insert(At(newIndex), item);
        Publish({CollectionChangedAction::Move, {item}, newIndex, {item}, oldIndex});
    }

    // A Reset event, also for an empty list.
    void Clear() { Reset({}); }

    // Replaces all items at once (a Reset event).
    void Reset(std::vector<T> items) {
        std::vector<T> old = std::exchange(_items, items);
        Publish({CollectionChangedAction::Reset, std::move(items), 0, std::move(old), 0});
    }

    // A view with one element per item, made by `maker` (see SynchronizedView).
    // The view follows this list until it is disposed or destroyed.
    template <class Maker>
    requires std::invocable<Maker&, const T&>
    auto CreateView(Maker maker) const {
        using View = std::decay_t<std::invoke_result_t<Maker&, const T&>>;
        return std::make_unique<SynchronizedView<T, View>>(_items, ObserveChanged(),
                                                           std::function<View(const T&)>(std::move(maker)));
    }

private:
    static void CheckIndex(std::size_t index, std::size_t limit, const char* name) {
        if (index >= limit) {
            throw ArgumentOutOfRangeException(
                name, std::to_string(index),
                "Index was out of range. Must be non-negative and less than the "
                "size of the collection.");
        }
    }

    auto At(std::size_t index) {
        return _items.begin() + static_cast<typename std::vector<T>::difference_type>(index);
    }

    void Publish(const ChangedEvent& change) { _changed.OnNext(change); }

    std::vector<T> _items;
    Subject<ChangedEvent> _changed;
};

} // namespace Platform
