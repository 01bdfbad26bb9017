#pragma once

// A virtualised vertical list: only the items inside the viewport have a
// holder (an instance of the item template), holders leaving the view are
// rebound to items entering it, and at most two spare holders are kept, so
// holders never exceed the visible count plus two. Item sizes start at the
// default size and change when a holder is measured again.
//
// The list scrolls as the standard scroll view (vertical only); the
// content's anchored y is the scroll position, 0 showing the first item at
// the top. Data sources tell the list about changes through
// IRecyclingListAdapter; with end-edge-stationary the content's end edge
// stays where it is on screen while the content changes size (so an insert
// above the view leaves the visible items still), otherwise its start edge
// does; without keep-velocity a change stops the scrolling.
//
// A subclass creates and fills holders (RecyclingListAdapter gives typed
// hooks). Main thread only.

#include "Platform/Scene/Ref.h"
#include "Platform/UI/ScrollRect.h"

#include <concepts>
#include <memory>
#include <vector>

namespace Platform {

class GameObject;
class RectTransform;

// What a data source tells the list; every call carries the two flags last,
// end edge stationary first.
class IRecyclingListAdapter {
public:
    virtual ~IRecyclingListAdapter() = default;

    virtual bool InsertAtIndexSupported() const = 0;
    virtual bool RemoveFromIndexSupported() const = 0;
    // The list now has `itemsCount` items, all to be bound anew.
    virtual void ResetItems(int itemsCount, bool contentPanelEndEdgeStationary = false,
                            bool keepVelocity = false) = 0;
    // `itemsCount` items were inserted at `index`.
    virtual void InsertItems(int index, int itemsCount, bool contentPanelEndEdgeStationary = false,
                             bool keepVelocity = false) = 0;
    // `itemsCount` items starting at `index` were removed.
    virtual void RemoveItems(int index, int itemsCount, bool contentPanelEndEdgeStationary = false,
                             bool keepVelocity = false) = 0;
};

// The views of one item, bound to one item index at a time.
class RecyclingListViewsHolder {
public:
    virtual ~RecyclingListViewsHolder() = default;

    // The item shown, -1 while spare.
    int ItemIndex = -1;

    GameObject* Root() const { return _root.Get(); }
    RectTransform* RootRect() const { return _rootRect.Get(); }

    // Clones `itemTemplate` under `parent`, activates the clone, records
    // `itemIndex` and calls CollectViews.
    void Init(const GameObject& itemTemplate, RectTransform& parent, int itemIndex);

protected:
    // Finds the item's components below Root.
    virtual void CollectViews() {}

private:
    Ref<GameObject> _root;
    Ref<RectTransform> _rootRect;
};

class RecyclingListView : public ScrollRect, public IRecyclingListAdapter {
public:
    static constexpr int MaxSpareHolders = 2;

    // The object each holder is cloned from (made by a builder, see
    // Instantiate); kept inactive.
    GameObject* ItemTemplate() const { return _itemTemplate.Get(); }
    void SetItemTemplate(GameObject* itemTemplate);
    // The size of an item not measured yet: the set size, else the
    // template's height, else 100.
    float DefaultItemSize() const;
    void SetDefaultItemSize(float size) { _defaultItemSize = size; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);

    // Sets up the content and binds the visible items; Start calls it when
    // nobody did before.
    void Init();
    bool IsInitialized() const { return _initialized; }

    int ItemsCount() const { return static_cast<int>(_sizes.size()); }

    bool InsertAtIndexSupported() const override { return true; }
    bool RemoveFromIndexSupported() const override { return true; }
    // Index and count errors throw ArgumentOutOfRangeException before
    // anything changes; a change from inside UpdateViewsHolder throws
    // InvalidOperationException.
    void ResetItems(int itemsCount, bool contentPanelEndEdgeStationary = false,
                    bool keepVelocity = false) override;
    void InsertItems(int index, int itemsCount, bool contentPanelEndEdgeStationary = false,
                     bool keepVelocity = false) override;
    void RemoveItems(int index, int itemsCount, bool contentPanelEndEdgeStationary = false,
                     bool keepVelocity = false) override;

    // Scrolls so that the point of the item at
    // `normalizedPositionOfItemPivotToUse` (0 its top, 1 its bottom) lies
    // `normalizedOffsetFromViewportStart` of the viewport's height below the
    // viewport's top, as far as the content allows; stops the scrolling.
    virtual void ScrollTo(int itemIndex, float normalizedOffsetFromViewportStart = 0,
                          float normalizedPositionOfItemPivotToUse = 0);

    // The holders bound to visible items, in item order.
    int VisibleItemsCount() const { return static_cast<int>(_visible.size()); }
    RecyclingListViewsHolder* GetItemViewsHolder(int visibleIndex) const;
    RecyclingListViewsHolder* GetItemViewsHolderIfVisible(int itemIndex) const;
    RecyclingListViewsHolder* FirstVisibleHolder() const;
    RecyclingListViewsHolder* LastVisibleHolder() const;
    // Visible holders plus spares.
    int HolderCount() const { return static_cast<int>(_visible.size() + _spare.size()); }

    // The item's size now, and the top of the item in the content.
    float ItemSize(int itemIndex) const;
    double ItemStart(int itemIndex) const;
    double ContentSize() const;
    // Distance from the content's top to the viewport's top.
    double ScrollPosition() const;

    // Measures the holder's item again (MeasureItemSize) and lays the list
    // out anew when its size changed.
    void RequestItemRemeasure(RecyclingListViewsHolder& holder);
    void SetItemSize(int itemIndex, float size);

protected:
    virtual std::unique_ptr<RecyclingListViewsHolder> CreateHolderForItem(int itemIndex) = 0;
    virtual void UpdateHolderForItem(RecyclingListViewsHolder& holder) = 0;
    // After a frame in which the scroll position or the visible items
    // changed; the vertical normalized position (1 top, 0 bottom).
    virtual void OnScrollPositionChanged(double normalizedPosition) { (void)normalizedPosition; }
    // The preferred height of the holder's root after an immediate layout
    // rebuild of it; 0 or less keeps the item's size.
    virtual float MeasureItemSize(RecyclingListViewsHolder& holder);

    void Start() override;
    void LateUpdate() override;

private:
    void ThrowIfBinding() const;
    void RebuildStarts() const;
    // Item `index` and those after it changed size, place or number.
    void InvalidateStartsFrom(std::size_t index);
    void ApplyContentSize(double previousSize, bool endEdgeStationary, bool keepVelocity);
    void SetScrollPosition(double position);
    void RefreshVisible();
    void BindVisible();
    void Recycle(std::unique_ptr<RecyclingListViewsHolder> holder);
    std::unique_ptr<RecyclingListViewsHolder> TakeHolder(int itemIndex);
    float ViewportHeight() const;
    double MaxScrollPosition() const;

    Ref<GameObject> _itemTemplate;
    float _defaultItemSize = 0;
    float _spacing = 0;
    bool _initialized = false;
    bool _endEdgeStationary = false;
    std::vector<float> _sizes;
    // _starts[i] is the top of item i; one more entry for the end. Only the
    // first _validStarts entries are up to date: a change recomputes the
    // tops from the first item it moved, so appending costs nothing per item
    // already there.
    mutable std::vector<double> _starts;
    mutable std::size_t _validStarts = 0;
    // The first item whose top or size changed since the visible holders
    // were last placed; none (the largest value) when nothing did.
    std::size_t _movedFrom = 0;
    std::vector<std::unique_ptr<RecyclingListViewsHolder>> _visible;
    std::vector<std::unique_ptr<RecyclingListViewsHolder>> _spare;
    std::vector<RecyclingListViewsHolder*> _remeasure;
    std::vector<std::unique_ptr<RecyclingListViewsHolder>> _bindKept;
    std::vector<std::unique_ptr<RecyclingListViewsHolder>> _bindLeaving;
    bool _binding = false;
    double _reportedPosition = -1;
    int _reportedFirst = -2;
    int _reportedLast = -2;
};

// Typed hooks over one holder type.
template <class THolder>
requires std::derived_from<THolder, RecyclingListViewsHolder>
class RecyclingListAdapter : public RecyclingListView {
public:
    THolder* GetItemViewsHolder(int visibleIndex) const {
        return static_cast<THolder*>(RecyclingListView::GetItemViewsHolder(visibleIndex));
    }
    THolder* GetItemViewsHolderIfVisible(int itemIndex) const {
        return static_cast<THolder*>(RecyclingListView::GetItemViewsHolderIfVisible(itemIndex));
    }

protected:
    // A new holder for `itemIndex`, usually `holder->Init(*ItemTemplate(), *Content(), itemIndex)`.
    virtual std::unique_ptr<THolder> CreateViewsHolder(int itemIndex) = 0;
    // Fills the holder for its ItemIndex.
    virtual void UpdateViewsHolder(THolder& holder) = 0;

private:
    std::unique_ptr<RecyclingListViewsHolder> CreateHolderForItem(int itemIndex) final {
        return CreateViewsHolder(itemIndex);
    }
    void UpdateHolderForItem(RecyclingListViewsHolder& holder) final {
        UpdateViewsHolder(static_cast<THolder&>(holder));
    }
};

} // namespace Platform
