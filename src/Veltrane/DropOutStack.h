/*
 * Keeps the newest entries in a ring over a vector whose size is the capacity and does not change
 * after construction. Push writes at _topIndex and steps it forward; Pop and Peek look one slot
 * behind it, wrapping at the ends. With capacity 3, pushing A, B, C, D puts D over A in slot 0 and
 * leaves _topIndex 1 and _count 3, so Pop returns D, then C, then B.
 */
#pragma once

// A stack of fixed capacity that drops its oldest entry when a push finds
// it full. Not synchronised.

#include "Platform/Core/Exceptions.h"

#include <optional>
#include <utility>
#include <vector>

namespace Companion::Veltrane {

template <class T> class DropOutStack {
public:
    // Throws ArgumentOutOfRangeException ("capacity") for 0 or less.
    explicit DropOutStack(int capacity) {
        if (capacity <= 0) {
            throw Platform::ArgumentOutOfRangeException("capacity", "Capacity must be greater than zero");
        }
        // Every slot is filled with a default T, so T must be default constructible.
        _items.resize(static_cast<std::size_t>(capacity));
    }

    int Capacity() const { return static_cast<int>(_items.size()); }
    int Count() const { return _count; }

    void Push(T item) {
        _items[static_cast<std::size_t>(_topIndex)] = std::move(item);
        _topIndex = (_topIndex + 1) % Capacity();
        if (_count < Capacity()) {
            ++_count;
        }
    }

    // Throws InvalidOperationException "Stack is empty".
    T Pop() {
        ThrowIfEmpty();
        // Adding the capacity before subtracting keeps the index from going negative when
        // _topIndex is 0.
        _topIndex = (_topIndex + Capacity() - 1) % Capacity();
        --_count;
        // Resetting the slot lets go of whatever the entry held, such as a shared pointer.
        return std::exchange(_items[static_cast<std::size_t>(_topIndex)], T());
    }

    std::optional<T> TryPop() {
        if (_count == 0) {
            return std::nullopt;
        }
        return Pop();
    }

    // Throws InvalidOperationException "Stack is empty".
    const T& Peek() const {
        ThrowIfEmpty();
        return _items[static_cast<std::size_t>((_topIndex + Capacity() - 1) % Capacity())];
    }

    // Returns a copy, unlike Peek, whose reference is into the slot.
    std::optional<T> TryPeek() const {
        if (_count == 0) {
            return std::nullopt;
        }
        return Peek();
    }

    void Clear() {
        for (T& item : _items) {
            item = T();
        }
        _topIndex = 0;
        _count = 0;
    }

private:
    void ThrowIfEmpty() const {
        if (_count == 0) {
            throw Platform::InvalidOperationException("Stack is empty");
        }
    }

    std::vector<T> _items;
    // The slot the next Push writes, not the newest entry.
    int _topIndex = 0;
    int _count = 0;
};

} // namespace Companion::Veltrane
