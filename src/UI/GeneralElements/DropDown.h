#pragma once

// A drop-down selector: a header showing the selected row's caption (or
// the placeholder) that opens and closes a menu of rows when tapped. Rows
// come from the scene (the default rows) and from AddOption; the selection
// is published as an index (−1 for none) and a caption (none at first, ""
// after an unselection). Clicking the selected row again unselects it when
// unselecting is allowed. The menu stays open until its owner closes it.
// Main thread only.

#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/EventHandlers.h"
#include "Platform/UI/Text.h"
#include "UI/GeneralElements/CollectionView.h"
#include "UI/GeneralElements/DropDownItemView.h"

#include <optional>
#include <string>
#include <vector>

namespace Companion {

class DropDownItemsCollectionView : public CollectionView<DropDownItemView> {};

class DropDown : public Platform::Component, public Platform::IPointerClickHandler {
public:
    // Open menu.
    Platform::ReactiveProperty<bool>& IsEnabled() { return _isEnabled; }
    Platform::ReadOnlyReactiveProperty<int> SelectedOption() const { return _selectedOption.AsReadOnly(); }
    Platform::ReadOnlyReactiveProperty<std::optional<std::string>> SelectedOptionName() const {
        return _selectedOptionName.AsReadOnly();
    }

    // A new row from the collection's template, with the next index; null
    // when the collection cannot make one.
    DropDownItemView* AddOption(const std::string& caption);
    void AddOptions(const std::vector<std::string>& options);
    // Shows or hides the row at `index` of the rows added so far.
    void SetActiveOption(int index, bool state);

    void OnPointerClick(Platform::PointerEventData& eventData) override;

    // Authoring, before the object wakes. Without a default row nothing is
    // selected at start.
    void SetPlaceholder(std::string placeholder) { _placeholder = std::move(placeholder); }
    void SetCanUnselect(bool canUnselect) { _canUnselect = canUnselect; }
    void SetCaption(Platform::Text* caption) { _caption = caption; }
    void SetMenu(Platform::GameObject* menu) { _menu = menu; }
    void SetItemsCollectionView(DropDownItemsCollectionView* view) { _itemsCollectionView = view; }
    void SetOverlayCanvas(Platform::RectTransform* overlay) {
        _overlayCanvas = overlay;
        _useOverlayCanvas = overlay != nullptr;
    }
    void SetDefaultItem(DropDownItemView* item) { _defaultItem = item; }
    void SetDefaultItems(std::vector<Platform::Ref<DropDownItemView>> items) {
        _defaultItems = std::move(items);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _disposable.clear(); }
    void OnDestroy() override;
    bool ReceivesFrameCalls() const override { return false; }

private:
    void Append(DropDownItemView& item);
    void OnItemClicked(const DropDownItemView& item);
    void ShowMenu(bool open);
    void Refresh(int selected);
    DropDownItemView* ViewAt(int index) const;

    std::string _placeholder;
    bool _canUnselect = true;
    Platform::Ref<Platform::Text> _caption;
    Platform::Ref<Platform::GameObject> _menu;
    Platform::Ref<DropDownItemsCollectionView> _itemsCollectionView;
    bool _useOverlayCanvas = false;
    Platform::Ref<Platform::RectTransform> _overlayCanvas;
    Platform::Ref<DropDownItemView> _defaultItem;
    std::vector<Platform::Ref<DropDownItemView>> _defaultItems;
    std::vector<Platform::Ref<DropDownItemView>> _items;
    // The subscriptions of the enabled drop-down.
    std::vector<Platform::Disposable> _disposable;
    Platform::ReactiveProperty<bool> _isEnabled{false};
    Platform::ReactiveProperty<int> _selectedOption{-1};
    Platform::ReactiveProperty<std::optional<std::string>> _selectedOptionName;
};

// Keeps at most one of the drop-downs below it open, and closes them all
// when it is disabled (both by default).
class DropDownsGroup : public Platform::Component {
public:
    void HideAll();

    void SetOnlyOneActive(bool value) { _onlyOneActive = value; }
    void SetHideAllOnDisable(bool value) { _hideAllOnDisable = value; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    bool _onlyOneActive = true;
    bool _hideAllOnDisable = true;
    std::vector<Platform::Ref<DropDown>> _dropDowns;
};

} // namespace Companion
