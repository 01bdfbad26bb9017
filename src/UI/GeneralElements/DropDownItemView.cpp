/*
 * Pushes the row's two reactive values, selection and caption, to its graphic and label while the
 * row is enabled, and lets pointer events tint the graphic directly. A click changes neither
 * value; it only hands the row to the subscribers of the click stream.
 */
#include "UI/GeneralElements/DropDownItemView.h"

namespace Companion {

// Reads the label, so it has to run before a none caption reaches that label and blanks it.
void DropDownItemView::InitializeAsDefault() {
    if (const Platform::Text* caption = _caption.Get()) {
        _captionValue.SetValue(caption->GetText());
    }
}

void DropDownItemView::SetColor(Platform::Color color) {
    if (Platform::Graphic* graphic = _colorGraphics.Get()) {
        graphic->SetColor(color);
    }
}

// Only stores the colours; the graphic takes them at the next tint.
void DropDownItemView::SetColors(Platform::Color normal, Platform::Color selected, Platform::Color hovered,
                                 Platform::Color pressed) {
    _normalColor = normal;
    _selectedColor = selected;
    _hoveredColor = hovered;
    _pressedColor = pressed;
}

void DropDownItemView::OnEnable() {
    _disposable.clear();
    _disposable.push_back(_isSelected.Subscribe([this](const bool&) { SetColor(RestColor()); }));
    _disposable.push_back(_captionValue.Subscribe([this](const std::optional<std::string>& caption) {
        if (Platform::Text* label = _caption.Get()) {
            label->SetText(caption.value_or(std::string()));
        }
    }));
}

void DropDownItemView::OnPointerEnter(Platform::PointerEventData&) {
    SetColor(_hoveredColor);
}

void DropDownItemView::OnPointerExit(Platform::PointerEventData&) {
    SetColor(RestColor());
}

void DropDownItemView::OnPointerClick(Platform::PointerEventData&) {
    _clickSubject.OnNext(this);
}

void DropDownItemView::OnPointerDown(Platform::PointerEventData&) {
    SetColor(_pressedColor);
}

} // namespace Companion
