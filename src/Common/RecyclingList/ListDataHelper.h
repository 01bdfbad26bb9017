#pragma once

#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/RecyclingListView.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace Companion {

// The items of one recycling list, in display order, kept in step with the
// list's adapter: every change is applied to the items first, then told to
// the adapter (an insert or removal at an index where the adapter supports
// it, else a reset to the new count), so the view's count always equals
// Count. An index outside the list throws ArgumentOutOfRangeException before
// anything changes. Owned by its list view, which is the adapter. Main
// thread only.
template <class TItem> class ListDataHelper {
public:
    // Throws ArgumentNullException ("adapter") for a null adapter. The flags
    // are the defaults of later changes and never change.
    explicit ListDataHelper(Platform::IRecyclingListAdapter* adapter, bool freezeEndEdge = false,
                            bool keepVelocityOnCountChange = true)
        : _adapter(adapter), _keepVelocityOnCountChange(keepVelocityOnCountChange),
          _freezeEndEdge(freezeEndEdge) {
        Platform::ThrowIfNull(_adapter, "adapter");
    }
    ListDataHelper(const ListDataHelper&) = delete;
    ListDataHelper& operator=(const ListDataHelper&) = delete;

    int Count() const { return static_cast<int>(_list.size()); }
    bool IsReadOnly() const { return false; }
    const TItem& operator[](int index) const {
        CheckIndex(index, Count());
        return _list[static_cast<std::size_t>(index)];
    }
    bool Contains(const TItem& item) const {
        return std::find(_list.begin(), _list.end(), item) != _list.end();
    }
    // -1 when absent.
    int IndexOf(const TItem& item) const {
        auto found = std::find(_list.begin(), _list.end(), item);
        return found == _list.end() ? -1 : static_cast<int>(found - _list.begin());
    }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

    void Add(TItem item) { InsertOne(Count(), std::move(item), _freezeEndEdge, true); }
    void AddStart(TItem item) { InsertOne(0, std::move(item), _freezeEndEdge, true); }
    void AddRange(std::vector<TItem> items) { InsertItems(Count(), std::move(items), _freezeEndEdge, false); }
    void AddRange(std::vector<TItem> items, bool freezeEndEdge, bool keepVelocityOnCountChange) {
        InsertItems(Count(), std::move(items), freezeEndEdge, keepVelocityOnCountChange);
    }
    void Insert(int index, TItem item) {
        InsertOne(index, std::move(item), _freezeEndEdge, _keepVelocityOnCountChange);
    }
    void Insert(int index, TItem item, bool freezeEndEdge, bool keepVelocityOnCountChange) {
        InsertOne(index, std::move(item), freezeEndEdge, keepVelocityOnCountChange);
    }
    void InsertRange(int index, std::vector<TItem> items) {
        InsertItems(index, std::move(items), _freezeEndEdge, false);
    }

    void RemoveAt(int index) {
        CheckIndex(index, Count());
        _list.erase(_list.begin() + index);
        if (_adapter->RemoveFromIndexSupported()) {
            _adapter->RemoveItems(index, 1, _freezeEndEdge, _keepVelocityOnCountChange);
        } else {
            _adapter->ResetItems(Count(), _freezeEndEdge, _keepVelocityOnCountChange);
        }
    }

    // Removes the first equal item and rebuilds the whole view; false, with
    // nothing told, when there is none.
    bool Remove(const TItem& item) {
        auto found = std::find(_list.begin(), _list.end(), item);
        if (found == _list.end()) {
            return false;
        }
        _list.erase(found);
        _adapter->ResetItems(Count(), _freezeEndEdge, _keepVelocityOnCountChange);
        return true;
    }

    // Replaces an item; the view rebuilds.
    void Set(int index, TItem value) {
        CheckIndex(index, Count());
        _list[static_cast<std::size_t>(index)] = std::move(value);
        _adapter->ResetItems(Count(), false, _keepVelocityOnCountChange);
    }

    void Clear() {
        _list.clear();
        _adapter->ResetItems(0, false, _keepVelocityOnCountChange);
    }

private:
    static void CheckIndex(int index, int limit) {
        if (index < 0 || index >= limit) {
            throw Platform::ArgumentOutOfRangeException(
                "index", std::to_string(index),
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
    }

    void InsertOne(int index, TItem item, bool freezeEndEdge, bool keepVelocity) {
        CheckIndex(index, Count() + 1);
        _list.insert(_list.begin() + index, std::move(item));
        if (_adapter->InsertAtIndexSupported()) {
            _adapter->InsertItems(index, 1, freezeEndEdge, keepVelocity);
        } else {
            _adapter->ResetItems(Count(), freezeEndEdge, keepVelocity);
        }
    }

    void InsertItems(int index, std::vector<TItem> items, bool freezeEndEdge, bool keepVelocity) {
        CheckIndex(index, Count() + 1);
        const int count = static_cast<int>(items.size());
        _list.insert(_list.begin() + index, std::make_move_iterator(items.begin()),
                     std::make_move_iterator(items.end()));
        if (_adapter->InsertAtIndexSupported()) {
            _adapter->InsertItems(index, count, freezeEndEdge, keepVelocity);
        } else {
            _adapter->ResetItems(Count(), freezeEndEdge, keepVelocity);
        }
    }

    std::vector<TItem> _list;
    Platform::IRecyclingListAdapter* _adapter;
    bool _keepVelocityOnCountChange;
    bool _freezeEndEdge;
};

} // namespace Companion
