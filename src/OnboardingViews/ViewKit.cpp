#include "OnboardingViews/ViewKit.h"

#include "Platform/Graphics/Font.h"

#include <filesystem>
#include <memory>

namespace Companion::ViewKit {

namespace {

using namespace Platform::Theme;

constexpr float CanvasWidth = 1080;

std::shared_ptr<Platform::Font> LoadFirst(std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        if (std::filesystem::exists(path)) {
            return Platform::Font::Load(path);
        }
    }
    return Platform::Font::Default();
}

std::shared_ptr<Platform::Font> FontOf(Weight weight) {
    static const std::shared_ptr<Platform::Font> regular =
        LoadFirst({"/usr/share/fonts/opentype/inter/Inter-Regular.otf"});
    static const std::shared_ptr<Platform::Font> semiBold =
        LoadFirst({"/usr/share/fonts/opentype/inter/Inter-SemiBold.otf"});
    static const std::shared_ptr<Platform::Font> bold =
        LoadFirst({"/usr/share/fonts/opentype/inter/Inter-Bold.otf"});
    switch (weight) {
    case Weight::SemiBold:
        return semiBold;
    case Weight::Bold:
        return bold;
    default:
        return regular;
    }
}

std::shared_ptr<Platform::Font> IconFont() {
    static const std::shared_ptr<Platform::Font> font =
        LoadFirst({"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"});
    return font;
}

} // namespace

Platform::GameObject& Stretched(Platform::GameObject& parent, std::string name) {
    Platform::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return child;
}

Platform::GameObject& Placed(Platform::GameObject& parent, std::string name, float x, float y, float width,
                             float height) {
    Platform::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x, -y});
    return child;
}

Platform::GameObject& Centred(Platform::GameObject& parent, std::string name, float x, float y, float width,
                              float height) {
    Platform::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0.5F, 0.5F});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x, -y});
    return child;
}

Platform::Image& Fill(Platform::GameObject& object, Platform::Color color) {
    auto& image = object.AddComponent<Platform::Image>();
    image.SetColor(color);
    return image;
}

Platform::Text& Label(Platform::GameObject& object, std::string text, const TextStyle& style,
                      Platform::Color color, Platform::TextAnchor alignment) {
    auto& label = object.AddComponent<Platform::Text>();
    label.SetFont(FontOf(style.FontWeight));
    label.SetFontSize(style.Size);
    label.SetLineSpacing(static_cast<float>(style.LineHeight) / static_cast<float>(style.Size));
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    label.SetRaycastTarget(false);
    label.SetText(std::move(text));
    return label;
}

std::string IconText(char32_t codePoint) {
    std::string text;
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return text;
}

Platform::Text& Icon(Platform::GameObject& object, char32_t codePoint, float size, Platform::Color color) {
    auto& icon = object.AddComponent<Platform::Text>();
    icon.SetFont(IconFont());
    icon.SetFontSize(static_cast<int>(size));
    icon.SetLineSpacing(1);
    icon.SetColor(color);
    icon.SetAlignment(Platform::TextAnchor::MiddleCenter);
    icon.SetHorizontalOverflow(Platform::HorizontalWrapMode::Overflow);
    icon.SetRaycastTarget(false);
    icon.SetText(IconText(codePoint));
    return icon;
}

Platform::Button& PrimaryButton(Platform::GameObject& parent, std::string name, std::string label, float x,
                                float y, float width) {
    Platform::GameObject& object = Placed(parent, std::move(name), x, y, width, Size::PrimaryButtonHeight);
    Fill(object, Colors::Accent);
    auto& button = object.AddComponent<Platform::Button>();
    Label(Stretched(object, "Label"), std::move(label), Type::Button, Colors::TextOnAccent);
    return button;
}

Platform::Button& TextButton(Platform::GameObject& parent, std::string name, std::string label, float y,
                             Platform::Color color) {
    Platform::GameObject& object = Placed(parent, std::move(name), Space::Margin, y - 32,
                                          CanvasWidth - 2 * Space::Margin, 88);
    // Invisible, so the whole row takes the tap.
    Fill(object, Platform::Color{0, 0, 0, 0});
    auto& button = object.AddComponent<Platform::Button>();
    Label(Stretched(object, "Label"), std::move(label), Type::Button, color);
    return button;
}

Platform::CanvasGroup& Group(Platform::GameObject& object, float alpha) {
    auto& group = object.AddComponent<Platform::CanvasGroup>();
    group.SetAlpha(alpha);
    return group;
}

} // namespace Companion::ViewKit
