/*
 * Fills and reads one card through the component references that Setup stores. Setup must run
 * before the colour, logo and address are set, because those methods dereference the references
 * unchecked. The address decides whether the button can be pressed and is also what a press
 * publishes.
 */
#include "CasinoWindow/CasinoItem.h"

#include "Common/Extensions/ValueExtensions.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Theme.h"

namespace Companion {

void CasinoItem::Setup(Platform::RadialGradient* radial, Platform::Image* textLogoImage,
                       Platform::Button* playButton, std::vector<Platform::Graphic*> accentGraphics) {
    // Clearing first lets a repeated Setup replace the accent graphics instead of adding to them.
    _accentGraphics.clear();
    for (Platform::Graphic* graphic : accentGraphics) {
        _accentGraphics.emplace_back(graphic);
    }
    _radial = Platform::Ref<Platform::RadialGradient>(radial);
    _textLogoImage = Platform::Ref<Platform::Image>(textLogoImage);
    _playButton = Platform::Ref<Platform::Button>(playButton);
}

// The colour is read back from the glow, which is its only store; alpha is 1 because only the
// key's red, green and blue are used. A gradient without colour keys reads as white.
Platform::Color CasinoItem::AccentColor() const {
    const auto& keys = (*_radial).GetGradient().ColorKeys();
    if (keys.empty()) {
        return Platform::Colors::White;
    }
    return Platform::Color{keys.front().Color.r, keys.front().Color.g, keys.front().Color.b, 1};
}

// Edits a copy of the gradient and puts it back. With keys white at 0 and surface at 1, a red
// accent gives red at 0 and leaves the surface key and the alpha keys as they were.
void CasinoItem::SetAccentColor(Platform::Color color) {
    Platform::Gradient gradient = (*_radial).GetGradient();
    std::vector<Platform::GradientColorKey> keys = gradient.ColorKeys();
    if (keys.empty()) {
        keys.push_back({});
    }
    keys.front().Color = {color.r, color.g, color.b};
    gradient.SetKeys(std::move(keys), gradient.AlphaKeys());
    (*_radial).SetGradient(std::move(gradient));
    for (const Platform::Ref<Platform::Graphic>& graphic : _accentGraphics) {
        if (Platform::Graphic* target = graphic.Get()) {
            target->SetColor(Platform::Color{color.r, color.g, color.b, 1});
        }
    }
}

std::shared_ptr<Platform::Sprite> CasinoItem::Logo() const {
    return (*_textLogoImage).GetSprite();
}

void CasinoItem::SetLogo(std::shared_ptr<Platform::Sprite> sprite) {
    Platform::Image& image = *_textLogoImage;
    image.SetSprite(std::move(sprite));
    // A card without a logo hides the image's object.
    image.GetGameObject().SetActive(image.GetSprite() != nullptr);
}

void CasinoItem::SetUrl(std::string url) {
    _url = std::move(url);
    Platform::Button& button = *_playButton;
    const bool canOpen = LinkExtension::IsWebLink(_url);
    button.SetInteractable(canOpen);
    // The group is optional: without one the button is still disabled but not dimmed.
    if (auto* group = button.GetGameObject().GetComponent<Platform::CanvasGroup>()) {
        group->SetAlpha(canOpen ? 1.0F : Platform::Theme::DisabledAlpha);
    }
}

Platform::Observable<std::string> CasinoItem::PlayButtonPressed() const {
    // The address is read at the click, so a later SetUrl also reaches existing subscribers.
    return (*_playButton).OnClick().Select([this](Platform::Unit) { return _url; });
}

} // namespace Companion
