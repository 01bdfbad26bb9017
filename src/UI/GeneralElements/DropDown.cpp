/*
 * Keeps the open state and the selection in reactive properties and updates the view from them. A
 * header click flips the open state, which ShowMenu applies; a row click goes through
 * OnItemClicked to the selected index, which Refresh applies to the rows and the header. A row's
 * id is its position in the collection's views, and Refresh and ViewAt depend on that match.
 * DropDownsGroup watches the open states of the drop-downs below it to close the others.
 */
#include "UI/GeneralElements/DropDown.h"

namespace Companion {

void DropDown::Awake() {
    DropDownItemsCollectionView* collection = _itemsCollectionView.Get();
    for (const Platform::Ref<DropDownItemView>& row : _defaultItems) {
        DropDownItemView* item = row.Get();
        if (item == nullptr) {
            continue;
        }
        item->InitializeAsDefault();
        if (collection != nullptr) {
            collection->AddView(*item);
            // The row is already in the list, so its index is the size less one: the third row
            // gets 2.
            item->SetId(static_cast<int>(collection->Views().size()) - 1);
        }
        Append(*item);
    }
    // No default row: nothing selected, the header shows the placeholder.
    if (DropDownItemView* item = _defaultItem.Get(); item != nullptr && !item->IsSelected().Value()) {
        // Takes the same path as a tap, so the index and the name are both set.
        OnItemClicked(*item);
    }
}

void DropDown::OnEnable() {
    // Drops earlier subscriptions first, so a change isn't handled twice after enabling again.
    _disposable.clear();
    _disposable.push_back(_isEnabled.Subscribe([this](const bool& open) { ShowMenu(open); }));
    _disposable.push_back(_selectedOption.Subscribe([this](const int& selected) { Refresh(selected); }));
}

void DropDown::OnDestroy() {
    _isEnabled.Dispose();
    _selectedOption.Dispose();
    _selectedOptionName.Dispose();
}

DropDownItemView* DropDown::AddOption(const std::string& caption) {
    DropDownItemsCollectionView* collection = _itemsCollectionView.Get();
    DropDownItemView* item = collection != nullptr ? collection->CreateView() : nullptr;
    if (item == nullptr) {
        return nullptr;
    }
    // CreateView has already added the row to the collection, so the last index is its own.
    item->SetId(static_cast<int>(collection->Views().size()) - 1);
    item->Caption().SetValue(caption);
    Append(*item);
    return item;
}

void DropDown::AddOptions(const std::vector<std::string>& options) {
    for (const std::string& option : options) {
        AddOption(option);
    }
}

void DropDown::SetActiveOption(int index, bool state) {
    // Counts through the rows given to Append, in that order. An index out of range or a destroyed
    // row is ignored, and the other rows keep their ids.
    if (index >= 0 && index < static_cast<int>(_items.size())) {
        if (DropDownItemView* item = _items[static_cast<std::size_t>(index)].Get()) {
            item->SetActive(state);
        }
    }
}

void DropDown::OnPointerClick(Platform::PointerEventData&) {
    _isEnabled.SetValue(!_isEnabled.Value());
}

void DropDown::Append(DropDownItemView& item) {
    // Tied to destruction, not to _disposable, so the row stays connected while the drop-down is
    // disabled and needs no new subscription on enabling.
    item.ClickObservable()
        .Subscribe([this](DropDownItemView* const& clicked) { OnItemClicked(*clicked); })
        .AddTo(GetCancellationTokenOnDestroy());
    _items.emplace_back(item);
}

void DropDown::OnItemClicked(const DropDownItemView& item) {
    const int id = item.Id();
    std::optional<std::string> caption = item.CaptionValue();
    if (_canUnselect) {
        // With row 2 selected, clicking 2 gives -1 and clicking 1 gives 1.
        const int selected = id == _selectedOption.Value() ? -1 : id;
        _selectedOption.SetValue(selected);
        // Only a real unselection blanks the name: another row with the
        // same caption is still a selection.
        if (selected == -1) {
            caption = std::string();
        }
    } else {
        _selectedOption.SetValue(id);
    }
    // Set after the index, so a subscriber that reacts to the index change can still read the
    // previous name here.
    _selectedOptionName.SetValue(std::move(caption));
}

void DropDown::ShowMenu(bool open) {
    Platform::GameObject* menu = _menu.Get();
    if (menu == nullptr) {
        return;
    }
    if (Platform::RectTransform* overlay = _overlayCanvas.Get(); _useOverlayCanvas && overlay != nullptr) {
        // The menu sits under the overlay while open and returns below this object on closing.
        // Without an overlay it keeps its parent.
        menu->SetParent(open ? &overlay->GetGameObject() : &GetGameObject(), true);
    }
    menu->SetActive(open);
}

// Marks the row whose position equals the selected index and unmarks the others. An index of -1
// matches no row, so they are all unmarked and the header falls back to the placeholder. The rows
// are updated even when there is no header text.
void DropDown::Refresh(int selected) {
    if (const DropDownItemsCollectionView* collection = _itemsCollectionView.Get()) {
        const auto& views = collection->Views();
        for (std::size_t index = 0; index < views.size(); ++index) {
            if (DropDownItemView* view = views[index].Get()) {
                view->IsSelected().SetValue(static_cast<int>(index) == selected);
            }
        }
    }
    Platform::Text* caption = _caption.Get();
    if (caption == nullptr) {
        return;
    }
    DropDownItemView* view = ViewAt(selected);
    // A row without a caption shows as empty text; the placeholder is for when no row is found.
    caption->SetText(view != nullptr ? view->CaptionValue().value_or(std::string()) : _placeholder);
}

DropDownItemView* DropDown::ViewAt(int index) const {
    const DropDownItemsCollectionView* collection = _itemsCollectionView.Get();
    if (collection == nullptr || index < 0 || index >= static_cast<int>(collection->Views().size())) {
        return nullptr;
    }
    return collection->Views()[static_cast<std::size_t>(index)].Get();
}

void DropDownsGroup::HideAll() {
    for (const Platform::Ref<DropDown>& dropDown : _dropDowns) {
        if (DropDown* alive = dropDown.Get()) {
            alive->IsEnabled().SetValue(false);
        }
    }
}

void DropDownsGroup::Awake() {
    // Collected once, so drop-downs added below this object later are not part of the group.
    for (DropDown* dropDown : GetGameObject().GetComponentsInChildren<DropDown>()) {
        _dropDowns.emplace_back(dropDown);
    }
}

void DropDownsGroup::Start() {
    for (const Platform::Ref<DropDown>& dropDown : _dropDowns) {
        DropDown* opened = dropDown.Get();
        if (opened == nullptr) {
            continue;
        }
        // Reacts to opening only, so the closings made in the loop below don't start it again. The
        // callback uses a raw pointer, but it is called by that same drop-down's property.
        opened->IsEnabled()
            .Where([](const bool& open) { return open; })
            .Subscribe([this, opened](const bool&) {
                // Read at each opening, so a change of the setting applies from the next one.
                if (!_onlyOneActive) {
                    return;
                }
                for (const Platform::Ref<DropDown>& other : _dropDowns) {
                    if (DropDown* alive = other.Get()) {
                        // If A is open and B opens, A gets false and B gets true again. That
                        // repeated true must not notify, or this callback would call itself
                        // without end.
                        alive->IsEnabled().SetValue(alive == opened);
                    }
                }
            })
            .AddTo(GetCancellationTokenOnDestroy());
    }
}

void DropDownsGroup::OnDisable() {
    if (_hideAllOnDisable) {
        HideAll();
    }
}

} // namespace Companion
