#pragma once

// Sequence and set helpers over standard ranges. Sequences and sets are
// taken by reference, so they are never absent; callables that can be empty
// (std::function, function pointers) are checked and reported with
// ArgumentNullException under their parameter name. Not synchronised.

#include "Common/Collections/CollectionErrors.h"
#include "Platform/Core/CollectionPool.h"
#include "Platform/Core/Exceptions.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <queue>
#include <ranges>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Companion {

namespace EnumerableDetail {

template <class R> using Element = std::ranges::range_value_t<R>;

template <class R> using KeyOf = std::remove_cvref_t<std::tuple_element_t<0, Element<R>>>;

template <class R> using ValueOf = std::remove_cvref_t<std::tuple_element_t<1, Element<R>>>;

} // namespace EnumerableDetail

// Ranges of two-element pairs or tuples, read as key and value.
template <class R>
concept PairRange = std::ranges::input_range<R> && requires {
    std::tuple_size<EnumerableDetail::Element<R>>::value;
} && std::tuple_size_v<EnumerableDetail::Element<R>>
== 2;

// A range that yields the next `size` items of its source as a new vector
// each step, the last one holding only what remains. Lazy: the source is read
// as the caller advances, and a `size` below 1 throws
// ArgumentOutOfRangeException ("size") when the enumeration begins.
template <std::ranges::input_range Source>
class ChunkView : public std::ranges::view_interface<ChunkView<Source>> {
    using Item = std::ranges::range_value_t<Source>;
    using SourceIterator = std::ranges::iterator_t<Source>;
    using SourceSentinel = std::ranges::sentinel_t<Source>;

public:
    class Iterator {
    public:
        using value_type = std::vector<Item>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(SourceIterator current, SourceSentinel end, int size)
            : _current(std::move(current)), _end(std::move(end)), _size(size) {
            Fill();
        }

        const std::vector<Item>& operator*() const { return _chunk; }
        Iterator& operator++() {
            Fill();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return _chunk.empty(); }

    private:
        void Fill() {
            _chunk = std::vector<Item>();
            while (static_cast<int>(_chunk.size()) < _size && _current != _end) {
                _chunk.push_back(*_current);
                ++_current;
            }
        }

        SourceIterator _current{};
        SourceSentinel _end{};
        int _size = 0;
        std::vector<Item> _chunk;
    };

    ChunkView(Source source, int size) : _source(std::move(source)), _size(size) {}

    Iterator begin() {
        if (_size <= 0) {
            throw Platform::ArgumentOutOfRangeException("size");
        }
        return Iterator(std::ranges::begin(_source), std::ranges::end(_source), _size);
    }
    std::default_sentinel_t end() const { return {}; }

private:
    Source _source;
    int _size;
};

namespace EnumerableExtensions {

// A range that yields `value` once each time it is enumerated.
template <class T> auto AsEnumerable(T value) {
    return std::views::single(std::move(value));
}

// A new dictionary of the pairs' keys and values; a repeated key throws
// ArgumentException (duplicate key).
template <PairRange R> auto ToDictionary(R&& enumerable) {
    std::unordered_map<EnumerableDetail::KeyOf<R>, EnumerableDetail::ValueOf<R>> dictionary;
    for (auto&& pair : enumerable) {
        if (!dictionary.emplace(std::get<0>(pair), std::get<1>(pair)).second) {
            CollectionErrors::ThrowDuplicateKey(std::get<0>(pair));
        }
    }
    return dictionary;
}

// The source in vectors of `size` items; see ChunkView. The source must
// outlive the enumeration when it is not itself a view.
template <std::ranges::viewable_range R> auto Chunk(R&& source, int size) {
    return ChunkView<std::views::all_t<R>>(std::views::all(std::forward<R>(source)), size);
}

// The list itself when it already is one, so changes through the result
// reach the argument; any other range is copied into a new list.
template <class T, class Allocator>
std::vector<T, Allocator>& SafeToList(std::vector<T, Allocator>& enumerable) {
    return enumerable;
}

template <std::ranges::input_range R> std::vector<EnumerableDetail::Element<R>> SafeToList(R&& enumerable) {
    return std::vector<EnumerableDetail::Element<R>>(std::ranges::begin(enumerable),
                                                     std::ranges::end(enumerable));
}

// The items in a list borrowed from the shared list pool; the handle gives it
// back when destroyed. Main thread or any one thread (the pools are per
// thread).
template <std::ranges::input_range R> [[nodiscard]] auto ToPooledList(R&& enumerable) {
    auto list = Platform::ListPool<EnumerableDetail::Element<R>>::GetPooled();
    for (auto&& item : enumerable) {
        list->push_back(item);
    }
    return list;
}

// The same with a set from the shared set pool; repeated items appear once.
template <std::ranges::input_range R> [[nodiscard]] auto ToPooledHashSet(R&& enumerable) {
    auto set = Platform::HashSetPool<EnumerableDetail::Element<R>>::GetPooled();
    for (auto&& item : enumerable) {
        set->insert(item);
    }
    return set;
}

// The same with a dictionary from the shared pool; a repeated key keeps its
// last value.
template <PairRange R> [[nodiscard]] auto ToPooledDictionary(R&& enumerable) {
    auto dictionary =
        Platform::DictionaryPool<EnumerableDetail::KeyOf<R>, EnumerableDetail::ValueOf<R>>::GetPooled();
    for (auto&& pair : enumerable) {
        (*dictionary)[std::get<0>(pair)] = std::get<1>(pair);
    }
    return dictionary;
}

// The index of the first element equal to `item`, or -1.
template <std::ranges::input_range R, class T>
requires std::equality_comparable_with < EnumerableDetail::Element<R>,
const T& > int IndexOf(R&& enumerable, const T& item) {
    int index = 0;
    for (auto&& element : enumerable) {
        if (element == item) {
            return index;
        }
        ++index;
    }
    return -1;
}

// The index of the first element `predicate` accepts, or -1. An empty
// predicate throws ArgumentNullException ("predicate").
template <std::ranges::input_range R, class Predicate>
requires std::predicate < Predicate&, const EnumerableDetail::Element<R>
& > &&(!std::equality_comparable_with<EnumerableDetail::Element<R>, const Predicate&>)int IndexOf(
        R&& enumerable, Predicate predicate) {
    CollectionErrors::ThrowIfAbsent(predicate, "predicate");
    int index = 0;
    for (auto&& element : enumerable) {
        if (std::invoke(predicate, element)) {
            return index;
        }
        ++index;
    }
    return -1;
}

// Calls `action` with each element in order. An empty action throws
// ArgumentNullException ("action").
template <std::ranges::input_range R, class Action>
requires std::invocable<Action&, std::ranges::range_reference_t<R>>
void ForEach(R&& enumerable, Action action) {
    CollectionErrors::ThrowIfAbsent(action, "action");
    for (auto&& element : enumerable) {
        std::invoke(action, element);
    }
}

// Calls `action` with each element and `state`, in order.
template <std::ranges::input_range R, class State, class Action>
requires std::invocable<Action&, std::ranges::range_reference_t<R>, State&> void
ForEach(R&& enumerable, State&& state, Action action) {
    CollectionErrors::ThrowIfAbsent(action, "action");
    for (auto&& element : enumerable) {
        std::invoke(action, element, state);
    }
}

// Adds each element of `range`; elements already present stay once.
template <class Set, std::ranges::input_range R>
requires requires(Set& set, std::ranges::range_reference_t<R> item) {
    set.insert(item);
    set.contains(item);
}
void AddRange(Set& set, R&& range) {
    for (auto&& item : range) {
        set.insert(item);
    }
}

// Enqueues each element in order.
template <class T, class Container, std::ranges::input_range R>
void AddRange(std::queue<T, Container>& queue, R&& enumerable) {
    for (auto&& item : enumerable) {
        queue.push(item);
    }
}

// Whether any element of `items` is in `set`; false for no items.
template <class Set, std::ranges::input_range R>
requires requires(const Set& set, std::ranges::range_reference_t<R> item) {
    set.contains(item);
}
bool ContainsAny(const Set& set, R&& items) {
    for (auto&& item : items) {
        if (set.contains(item)) {
            return true;
        }
    }
    return false;
}

// Whether every element of `items` is in `set`; true for no items.
template <class Set, std::ranges::input_range R>
requires requires(const Set& set, std::ranges::range_reference_t<R> item) {
    set.contains(item);
}
bool ContainsAll(const Set& set, R&& items) {
    for (auto&& item : items) {
        if (!set.contains(item)) {
            return false;
        }
    }
    return true;
}

} // namespace EnumerableExtensions

} // namespace Companion
