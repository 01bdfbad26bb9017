#pragma once

// What changed in an ObservableList, published after the change.

#include <cstddef>
#include <vector>

namespace Platform {

enum class CollectionChangedAction { Add, Remove, Replace, Move, Reset };

// Add: NewItems now stand from NewStartingIndex.
// Remove: OldItems stood from OldStartingIndex.
// Replace: OldItems gave way to NewItems at the same index (both indexes).
// Move: the one item moved from OldStartingIndex to NewStartingIndex (it is
//       in both item lists).
// Reset: every item changed at once (Clear or Reset): OldItems are all the
//        items before, NewItems all the items after; both indexes are 0.
template <class T> struct CollectionChangedEvent {
    CollectionChangedAction Action = CollectionChangedAction::Reset;
    std::vector<T> NewItems;
    std::size_t NewStartingIndex = 0;
    std::vector<T> OldItems;
    std::size_t OldStartingIndex = 0;
};

} // namespace Platform
