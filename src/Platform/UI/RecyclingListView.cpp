/*
 * Keeps a size per item, sums the sizes into item tops, and binds a small pool of holders to the
 * items the viewport overlaps. Changes to the items or the spacing follow one order: take the old
 * content size, edit, call InvalidateStartsFrom, then ApplyContentSize to resize and scroll, then
 * RefreshVisible to bind and measure. The tops are recomputed lazily, so the old size has to be
 * read before the edit. While holders are being filled, _binding blocks changes and queues
 * measuring requests, which RefreshVisible works off afterwards. LateUpdate repeats the refresh
 * after scrolling and reports what moved.
 */
#include "Platform/UI/RecyclingListView.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/LayoutUtility.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Platform {

namespace {

// Used when neither a default size nor a template height is there, so that
// items never collapse to nothing (and so are never bound or measured).
constexpr float FallbackItemSize = 100;
// Layout passes a refresh may take while measured sizes keep changing.
constexpr int MaxMeasurePasses = 4;

// Both anchors sit on the parent's top edge, so a width delta of 0 means the parent's full width
// while the height delta is the height itself. Anchored y points up, hence the minus: an item with
// top 110 is placed at y -110.
void PlaceTopStretched(RectTransform& rect, float top, float height) {
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, height});
    rect.SetAnchoredPosition({0, -top});
}

} // namespace

void RecyclingListView::ThrowIfBinding() const {
    if (_binding) {
        // The visible range being bound would no longer match the items.
        throw InvalidOperationException("The list cannot change while it binds its items.");
    }
}

// The clone is activated explicitly because the list keeps its template inactive. CollectViews
// runs last, so an override can already use Root, RootRect and ItemIndex.
void RecyclingListViewsHolder::Init(const GameObject& itemTemplate, RectTransform& parent, int itemIndex) {
    GameObject& root = Instantiate(itemTemplate, parent.GetGameObject());
    root.SetActive(true);
    _root = root;
    _rootRect = dynamic_cast<RectTransform*>(&root.GetTransform());
    if (_rootRect == nullptr) {
        throw InvalidOperationException("A list item template needs a RectTransform on '" +
                                        itemTemplate.Name() + "'.");
    }
    ItemIndex = itemIndex;
    CollectViews();
}

// Only later clones come from the new template; holders that already exist stay in use, and sizes
// already stored do not change.
void RecyclingListView::SetItemTemplate(GameObject* itemTemplate) {
    _itemTemplate = itemTemplate;
    if (itemTemplate != nullptr) {
        itemTemplate->SetActive(false);
    }
}

void RecyclingListView::SetSpacing(float spacing) {
    ThrowIfBinding();
    // Has to precede the new spacing, because ContentSize subtracts _spacing from the stored end
    // and would otherwise mix old tops with the new gap.
    const double before = ContentSize();
    _spacing = std::max(0.0f, spacing);
    InvalidateStartsFrom(0);
    ApplyContentSize(before, _endEdgeStationary, true);
    RefreshVisible();
}

// Runs once, whether called directly, by ScrollTo or by Start. Items may be set before it: their
// sizes are stored at once, and the holders are bound here.
void RecyclingListView::Init() {
    if (_initialized) {
        return;
    }
    if (Content() == nullptr) {
        GameObject& content = ViewRect().GetGameObject().CreateChild("Content");
        SetContent(&content.AddComponent<RectTransform>());
    }
    SetHorizontal(false);
    SetVertical(true);
    RectTransform& content = *Content();
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    // Only x is reset. With anchors and pivot at the top, y is the scroll position, so a position
    // set earlier survives as far as the clamp below allows.
    content.SetAnchoredPosition({0, content.AnchoredPosition().y});
    if (GameObject* itemTemplate = _itemTemplate.Get()) {
        itemTemplate->SetActive(false);
    }
    // Must be set before RefreshVisible, which returns at once on a list that is not initialized.
    _initialized = true;
    // The previous size passed equals the current one, so this sizes the content and clamps the
    // scroll position without any shift for growth.
    ApplyContentSize(ContentSize(), false, true);
    RefreshVisible();
}

void RecyclingListView::Start() {
    Init();
}

float RecyclingListView::ItemSize(int itemIndex) const {
    if (itemIndex < 0 || itemIndex >= ItemsCount()) {
        throw ArgumentOutOfRangeException("itemIndex", std::to_string(itemIndex), "No item at this index.");
    }
    return _sizes[static_cast<std::size_t>(itemIndex)];
}

double RecyclingListView::ItemStart(int itemIndex) const {
    if (itemIndex < 0 || itemIndex >= ItemsCount()) {
        throw ArgumentOutOfRangeException("itemIndex", std::to_string(itemIndex), "No item at this index.");
    }
    RebuildStarts();
    return _starts[static_cast<std::size_t>(itemIndex)];
}

// Each top includes the spacing after the item before it, so the end entry carries one gap too
// many. Sizes 100 and 50 with spacing 10 give the entries 0, 110 and 170, and a content size of
// 160.
double RecyclingListView::ContentSize() const {
    RebuildStarts();
    return _sizes.empty() ? 0.0 : _starts.back() - _spacing;
}

double RecyclingListView::ScrollPosition() const {
    const RectTransform* content = Content();
    return content == nullptr ? 0.0 : content->AnchoredPosition().y;
}

float RecyclingListView::ViewportHeight() const {
    return ViewRect().GetRect().Height;
}

double RecyclingListView::MaxScrollPosition() const {
    return std::max(0.0, ContentSize() - ViewportHeight());
}

// Brings _starts up to date from the first stale entry. It is const and fills mutable fields, so
// the getters can call it.
void RecyclingListView::RebuildStarts() const {
    const std::size_t count = _sizes.size();
    _starts.resize(count + 1);
    // Also covers removal at the end. Dropping the last two of five items leaves _validStarts at 4
    // with a count of 3, and the old top of item 3 already is the new end entry.
    if (_validStarts > count) {
        return;
    }
    std::size_t index = _validStarts;
    // Summed in the same order as from the first item, so the tops are the
    // same to the last bit whichever change came before.
    double position = index == 0 ? 0.0 : _starts[index - 1] + _sizes[index - 1] + _spacing;
    for (; index < count; ++index) {
        _starts[index] = position;
        position += _sizes[index] + _spacing;
    }
    _starts[count] = position;
    _validStarts = count + 1;
}

// Lowers two marks: _validStarts for the tops to sum again, and _movedFrom for the holders to
// place again. Both only move down here, so several changes before a refresh keep the lowest
// index.
void RecyclingListView::InvalidateStartsFrom(std::size_t index) {
    // The top of item `index` depends only on the items before it.
    _validStarts = std::min(_validStarts, index + 1);
    _movedFrom = std::min(_movedFrom, index);
}

// Existing sizes, measured ones included, are replaced by the default size, so items have to be
// measured anew.
void RecyclingListView::ResetItems(int itemsCount, bool contentPanelEndEdgeStationary, bool keepVelocity) {
    ThrowIfBinding();
    if (itemsCount < 0) {
        throw ArgumentOutOfRangeException("itemsCount", std::to_string(itemsCount),
                                          "The count cannot be negative.");
    }
    const double before = ContentSize();
    // Every holder is bound anew; keeping them spares rebuilding the views.
    for (auto& holder : _visible) {
        // Index -1 is outside any visible range, so BindVisible treats the holder as leaving and
        // fills it again even if it ends up showing the same index.
        holder->ItemIndex = -1;
    }
    _sizes.assign(static_cast<std::size_t>(itemsCount), DefaultItemSize());
    InvalidateStartsFrom(0);
    ApplyContentSize(before, contentPanelEndEdgeStationary, keepVelocity);
    RefreshVisible();
}

// The new items get the default size as it is now. A count of zero changes no sizes but still
// applies the two flags.
void RecyclingListView::InsertItems(int index, int itemsCount, bool contentPanelEndEdgeStationary,
                                    bool keepVelocity) {
    ThrowIfBinding();
    if (index < 0 || index > ItemsCount()) {
        throw ArgumentOutOfRangeException("index", std::to_string(index), "The index is outside the list.");
    }
    if (itemsCount < 0) {
        throw ArgumentOutOfRangeException("itemsCount", std::to_string(itemsCount),
                                          "The count cannot be negative.");
    }
    const double before = ContentSize();
    const float size = DefaultItemSize();
    _sizes.insert(_sizes.begin() + index, static_cast<std::size_t>(itemsCount), size);
    for (auto& holder : _visible) {
        if (holder->ItemIndex >= index) {
            // Renumbering keeps a holder with the data it already shows, so it needs moving but no
            // rebinding. With 3, 4 and 5 visible, inserting two items at 4 gives 3, 6 and 7, and
            // BindVisible fills the gap.
            holder->ItemIndex += itemsCount;
        }
    }
    InvalidateStartsFrom(static_cast<std::size_t>(index));
    ApplyContentSize(before, contentPanelEndEdgeStationary, keepVelocity);
    RefreshVisible();
}

// Holders past the range are renumbered, those inside it are recycled and those before it are
// untouched. With 2 to 6 visible, removing two items at 3 recycles 3 and 4 and turns 5 and 6 into
// 3 and 4. The order of _visible is preserved, which the lookups rely on.
void RecyclingListView::RemoveItems(int index, int itemsCount, bool contentPanelEndEdgeStationary,
                                    bool keepVelocity) {
    ThrowIfBinding();
    if (itemsCount < 0) {
        throw ArgumentOutOfRangeException("itemsCount", std::to_string(itemsCount),
                                          "The count cannot be negative.");
    }
    if (index < 0 || index + itemsCount > ItemsCount()) {
        throw ArgumentOutOfRangeException("index", std::to_string(index), "The range is outside the list.");
    }
    const double before = ContentSize();
    _sizes.erase(_sizes.begin() + index, _sizes.begin() + index + itemsCount);
    std::vector<std::unique_ptr<RecyclingListViewsHolder>> kept;
    for (auto& holder : std::exchange(_visible, {})) {
        if (holder->ItemIndex >= index + itemsCount) {
            holder->ItemIndex -= itemsCount;
            kept.push_back(std::move(holder));
        } else if (holder->ItemIndex >= index) {
            Recycle(std::move(holder));
        } else {
            kept.push_back(std::move(holder));
        }
    }
    _visible = std::move(kept);
    InvalidateStartsFrom(static_cast<std::size_t>(index));
    ApplyContentSize(before, contentPanelEndEdgeStationary, keepVelocity);
    RefreshVisible();
}

float RecyclingListView::DefaultItemSize() const {
    if (_defaultItemSize > 0) {
        return _defaultItemSize;
    }
    if (const GameObject* itemTemplate = _itemTemplate.Get()) {
        if (const auto* rect = dynamic_cast<const RectTransform*>(&itemTemplate->GetTransform())) {
            if (rect->GetRect().Height > 0) {
                return rect->GetRect().Height;
            }
        }
    }
    return FallbackItemSize;
}

// Call it after the sizes have changed, with the content size from before. With the end edge
// stationary, the scroll position moves by the growth: content going from 1000 to 1200 at position
// 300 ends at 500. The result is clamped to the scrollable range, which is just 0 when the content
// is shorter than the viewport.
void RecyclingListView::ApplyContentSize(double previousSize, bool endEdgeStationary, bool keepVelocity) {
    // Remembered so that later size or spacing changes hold the same edge. An item inserted at 100
    // and then measured at 140 shifts the view by the extra 40 as well.
    _endEdgeStationary = endEdgeStationary;
    RectTransform* content = Content();
    if (!keepVelocity) {
        StopMovement();
    }
    if (content == nullptr) {
        // Without content the sizes are still kept; Init applies them once the content exists.
        return;
    }
    const double size = ContentSize();
    content->SetSizeDelta({content->SizeDelta().x, static_cast<float>(size)});
    const double current = ScrollPosition();
    const double moved = endEdgeStationary ? current + (size - previousSize) : current;
    const double target = std::clamp(moved, 0.0, MaxScrollPosition());
    ShiftContent({0, static_cast<float>(target - current)});
}

void RecyclingListView::ScrollTo(int itemIndex, float normalizedOffsetFromViewportStart,
                                 float normalizedPositionOfItemPivotToUse) {
    ThrowIfBinding();
    if (itemIndex < 0 || itemIndex >= ItemsCount()) {
        throw ArgumentOutOfRangeException("itemIndex", std::to_string(itemIndex), "No item at this index.");
    }
    Init();
    // An item with top 500 and size 100, pivot 0.5 and offset 0.5 in a viewport of 400 gives 500 +
    // 50 - 200 = 350, which centres the item.
    const double target = ItemStart(itemIndex) + normalizedPositionOfItemPivotToUse * ItemSize(itemIndex) -
                          normalizedOffsetFromViewportStart * ViewportHeight();
    StopMovement();
    SetScrollPosition(std::clamp(target, 0.0, MaxScrollPosition()));
    RefreshVisible();
}

void RecyclingListView::SetScrollPosition(double position) {
    ShiftContent({0, static_cast<float>(position - ScrollPosition())});
}

RecyclingListViewsHolder* RecyclingListView::GetItemViewsHolder(int visibleIndex) const {
    if (visibleIndex < 0 || visibleIndex >= VisibleItemsCount()) {
        return nullptr;
    }
    return _visible[static_cast<std::size_t>(visibleIndex)].get();
}

// The binary search needs _visible in ascending item order, which BindVisible, InsertItems and
// RemoveItems maintain.
RecyclingListViewsHolder* RecyclingListView::GetItemViewsHolderIfVisible(int itemIndex) const {
    const auto found =
        std::lower_bound(_visible.begin(), _visible.end(), itemIndex,
                         [](const auto& holder, int index) { return holder->ItemIndex < index; });
    return found != _visible.end() && (*found)->ItemIndex == itemIndex ? found->get() : nullptr;
}

RecyclingListViewsHolder* RecyclingListView::FirstVisibleHolder() const {
    return _visible.empty() ? nullptr : _visible.front().get();
}

RecyclingListViewsHolder* RecyclingListView::LastVisibleHolder() const {
    return _visible.empty() ? nullptr : _visible.back().get();
}

void RecyclingListView::RequestItemRemeasure(RecyclingListViewsHolder& holder) {
    if (_binding) {
        // SetItemSize would throw during binding, so the request waits until RefreshVisible has
        // finished the bind pass.
        _remeasure.push_back(&holder);
        return;
    }
    // A spare holder has index -1 and no item whose size could change.
    if (holder.ItemIndex < 0 || holder.ItemIndex >= ItemsCount()) {
        return;
    }
    const float size = MeasureItemSize(holder);
    if (size > 0) {
        SetItemSize(holder.ItemIndex, size);
    }
}

void RecyclingListView::SetItemSize(int itemIndex, float size) {
    ThrowIfBinding();
    if (itemIndex < 0 || itemIndex >= ItemsCount()) {
        throw ArgumentOutOfRangeException("itemIndex", std::to_string(itemIndex), "No item at this index.");
    }
    // Sizes and spacing are never negative, so the tops never decrease; the binary searches in
    // BindVisible depend on that.
    size = std::max(0.0f, size);
    if (_sizes[static_cast<std::size_t>(itemIndex)] == size) {
        return;
    }
    const double before = ContentSize();
    _sizes[static_cast<std::size_t>(itemIndex)] = size;
    InvalidateStartsFrom(static_cast<std::size_t>(itemIndex));
    ApplyContentSize(before, _endEdgeStationary, true);
    RefreshVisible();
}

float RecyclingListView::MeasureItemSize(RecyclingListViewsHolder& holder) {
    RectTransform* root = holder.RootRect();
    if (root == nullptr) {
        return 0;
    }
    // The layout is rebuilt first so that the preferred height reflects what the holder shows now.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    return LayoutUtility::GetPreferredHeight(*root);
}

// Alternates binding and measuring. New sizes can bring other items into view, which may ask to be
// measured in turn, so it repeats until no size changes. The pass limit stops items whose measured
// size never settles; _movedFrom then stays lowered, so the next refresh places the holders again.
void RecyclingListView::RefreshVisible() {
    if (!_initialized || _binding) {
        return;
    }
    for (int pass = 0; pass < MaxMeasurePasses; ++pass) {
        BindVisible();
        if (_remeasure.empty()) {
            return;
        }
        const double before = ContentSize();
        bool changed = false;
        // Taking the queue out leaves it empty for requests made during the next bind pass.
        for (RecyclingListViewsHolder* holder : std::exchange(_remeasure, {})) {
            // Compared by address only: a queued holder may have been recycled or freed since, so
            // it must not be dereferenced until it is found among the visible ones.
            const bool bound = std::any_of(_visible.begin(), _visible.end(),
                                           [&](const auto& visible) { return visible.get() == holder; });
            if (!bound) {
                continue;
            }
            const float size = MeasureItemSize(*holder);
            auto& current = _sizes[static_cast<std::size_t>(holder->ItemIndex)];
            if (size > 0 && size != current) {
                current = size;
                changed = true;
                InvalidateStartsFrom(static_cast<std::size_t>(holder->ItemIndex));
            }
        }
        if (!changed) {
            return;
        }
        ApplyContentSize(before, _endEdgeStationary, true);
    }
}

// Finds the range of items overlapping the viewport, keeps holders already in it, and reuses
// leaving holders before spares or new ones. With sizes of 100, spacing 10, a viewport of 250 and
// scroll position 210, item 1 ends exactly at 210 and is out, and item 5 starts at 550, past the
// bottom at 460, so items 2 to 4 are bound.
void RecyclingListView::BindVisible() {
    RebuildStarts();
    const double top = ScrollPosition();
    const double bottom = top + ViewportHeight();
    const int count = ItemsCount();
    const auto beginStarts = _starts.begin();
    // First item whose bottom lies below the viewport's top, and the end of
    // the items whose top lies above the viewport's bottom.
    int first = 0;
    {
        int low = 0;
        int high = count;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (beginStarts[middle] + _sizes[static_cast<std::size_t>(middle)] <= top) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        first = low;
    }
    const int end =
        static_cast<int>(std::lower_bound(beginStarts, beginStarts + count, bottom) - beginStarts);
    // The same items still bound and none of them moved (a message added
    // below the view, a scroll within the items shown): nothing to do. The
    // bound indices rise one by one, so the ends and the count tell.
    const bool sameRange =
        _visible.size() == static_cast<std::size_t>(end - first) &&
        (_visible.empty() || (_visible.front()->ItemIndex == first && _visible.back()->ItemIndex == end - 1));
    // Items that moved at or beyond the end of the range cannot affect the holders shown.
    if (sameRange && _movedFrom >= static_cast<std::size_t>(end)) {
        return;
    }

    // From here the hooks may read the list, but changing it throws and a nested refresh returns
    // at once.
    _binding = true;
    // Scratch kept between calls: binding runs on every change of the list.
    std::vector<std::unique_ptr<RecyclingListViewsHolder>>& kept = _bindKept;
    std::vector<std::unique_ptr<RecyclingListViewsHolder>>& leaving = _bindLeaving;
    kept.clear();
    leaving.clear();
    for (auto& holder : _visible) {
        (holder->ItemIndex >= first && holder->ItemIndex < end ? kept : leaving).push_back(std::move(holder));
    }
    _visible.clear();
    std::size_t next = 0;
    for (int index = first; index < end; ++index) {
        // Kept holders are in ascending order, so one cursor matches them against the rising
        // index; they are not filled again.
        if (next < kept.size() && kept[next]->ItemIndex == index) {
            _visible.push_back(std::move(kept[next++]));
            continue;
        }
        std::unique_ptr<RecyclingListViewsHolder> holder;
        if (!leaving.empty()) {
            // A leaving holder is still active, so unlike a spare it needs no reactivation.
            holder = std::move(leaving.back());
            leaving.pop_back();
        } else {
            try {
                holder = TakeHolder(index);
            } catch (...) {
                kept.clear();
                leaving.clear();
                // Left set, the flag would make every later change throw and every refresh return
                // early.
                _binding = false;
                throw;
            }
        }
        holder->ItemIndex = index;
        RecyclingListViewsHolder& bound = *holder;
        // Added before it is filled, so the update hook can already find its own holder through
        // the lookups. Only the pointer moves; the reference taken above stays valid.
        _visible.push_back(std::move(holder));
        try {
            UpdateHolderForItem(bound);
        } catch (const std::exception& exception) {
            // One item that cannot be shown must not take the list down.
            Debug::LogException(exception, {this});
        }
    }
    // Recycled only after the loop, so that entering items get the first claim on these holders.
    for (auto& holder : leaving) {
        Recycle(std::move(holder));
    }
    kept.clear();
    leaving.clear();
    _binding = false;

    // Kept holders are placed too, since a change above them may have moved their tops.
    for (const auto& holder : _visible) {
        if (RectTransform* rect = holder->RootRect()) {
            const auto index = static_cast<std::size_t>(holder->ItemIndex);
            PlaceTopStretched(*rect, static_cast<float>(_starts[index]), _sizes[index]);
        }
    }
    _movedFrom = static_cast<std::size_t>(-1);
}

// Spares whose root no longer exists are dropped on the way. The item index matters only for a
// newly created holder, as the caller assigns the index in either case.
std::unique_ptr<RecyclingListViewsHolder> RecyclingListView::TakeHolder(int itemIndex) {
    while (!_spare.empty()) {
        std::unique_ptr<RecyclingListViewsHolder> holder = std::move(_spare.back());
        _spare.pop_back();
        if (GameObject* root = holder->Root()) {
            root->SetActive(true);
            return holder;
        }
    }
    std::unique_ptr<RecyclingListViewsHolder> holder = CreateHolderForItem(itemIndex);
    if (holder == nullptr || holder->Root() == nullptr) {
        throw InvalidOperationException("CreateViewsHolder must return a holder made with Init.");
    }
    return holder;
}

// Takes ownership: the holder becomes a spare, or is freed on return. With the spares full, its
// root object is destroyed explicitly as well.
void RecyclingListView::Recycle(std::unique_ptr<RecyclingListViewsHolder> holder) {
    holder->ItemIndex = -1;
    GameObject* root = holder->Root();
    if (root == nullptr) {
        return;
    }
    if (static_cast<int>(_spare.size()) < MaxSpareHolders) {
        root->SetActive(false);
        _spare.push_back(std::move(holder));
        return;
    }
    Destroy(*root);
}

void RecyclingListView::LateUpdate() {
    // The base step comes first, so scrolling it does is bound and reported in the same frame.
    ScrollRect::LateUpdate();
    if (!_initialized) {
        return;
    }
    RefreshVisible();
    const double position = ScrollPosition();
    // An empty view reports -1, while the stored values start at -2, so the first frame after Init
    // is reported even for an empty list.
    const int first = _visible.empty() ? -1 : _visible.front()->ItemIndex;
    const int last = _visible.empty() ? -1 : _visible.back()->ItemIndex;
    if (position == _reportedPosition && first == _reportedFirst && last == _reportedLast) {
        return;
    }
    _reportedPosition = position;
    _reportedFirst = first;
    _reportedLast = last;
    OnScrollPositionChanged(VerticalNormalizedPosition());
}

} // namespace Platform
