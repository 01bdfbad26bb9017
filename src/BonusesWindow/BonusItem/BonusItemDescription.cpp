/*
 * Fills and tints a description row and flips the icons of an expand button. Both components get
 * their scene objects through Setup and look them up again at each use, so a missing object is
 * skipped.
 */
#include "BonusesWindow/BonusItem/BonusItemDescription.h"

namespace Companion {

void BonusItemDescription::Setup(Platform::Text* leftText, Platform::Text* rightText,
                                 std::vector<Platform::Graphic*> graphicToColor) {
    _leftText = Platform::Ref<Platform::Text>(leftText);
    _rightText = Platform::Ref<Platform::Text>(rightText);
    // Makes a repeated Setup replace the earlier graphics instead of adding to them.
    _graphicToColor.clear();
    for (Platform::Graphic* graphic : graphicToColor) {
        _graphicToColor.emplace_back(graphic);
    }
}

void BonusItemDescription::SetLeftText(const std::string& value) {
    if (Platform::Text* text = _leftText.Get()) {
        text->SetText(value);
    }
}

void BonusItemDescription::SetRightText(const std::string& value) {
    if (Platform::Text* text = _rightText.Get()) {
        text->SetText(value);
    }
}

std::string BonusItemDescription::LeftText() const {
    // Without a text object the result is an empty string, the same as for an empty caption.
    return _leftText ? _leftText->GetText() : std::string();
}

std::string BonusItemDescription::RightText() const {
    return _rightText ? _rightText->GetText() : std::string();
}

void BonusItemDescription::SetColor(Platform::Color color) {
    for (const Platform::Ref<Platform::Graphic>& graphic : _graphicToColor) {
        if (Platform::Graphic* alive = graphic.Get()) {
            alive->SetColor(color);
        }
    }
}

void OpenButton::Setup(Platform::GameObject* arrowIcon, Platform::GameObject* closeIcon,
                       Platform::Button* button) {
    _arrowIcon = Platform::Ref<Platform::GameObject>(arrowIcon);
    _closeIcon = Platform::Ref<Platform::GameObject>(closeIcon);
    _button = Platform::Ref<Platform::Button>(button);
    // When the component is already enabled, OnEnable may have run before there was a button, so
    // the subscription is made here.
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

void OpenButton::OnEnable() {
    Platform::Button* button = _button.Get();
    if (button == nullptr) {
        return;
    }
    _disposable = button->OnClick().Subscribe([this](Platform::Unit) {
        for (Platform::GameObject* icon : {_arrowIcon.Get(), _closeIcon.Get()}) {
            if (icon != nullptr) {
                // Each icon is inverted on its own, so the swap relies on them starting in
                // opposite states: arrow on and close off becomes arrow off and close on.
                icon->SetActive(!icon->ActiveSelf());
            }
        }
    });
}

void OpenButton::OnDisable() {
    // Clicks no longer flip the icons until OnEnable subscribes again.
    _disposable.Dispose();
}

} // namespace Companion
