/*
 * Finds the theme's fonts at fixed system paths, encodes icon code points as UTF-8 and applies
 * both to Text components. Each font is looked up on first use and kept in a function-local
 * static, so one installed while the program runs is not picked up. AddText and AddIcon create the
 * component, then style it through ApplyTextStyle and ApplyIcon.
 */
#include "Platform/UI/Typography.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace Platform::Theme {

namespace {

constexpr const char* InterFolder = "/usr/share/fonts/opentype/inter/";
constexpr const char* IconFontPath =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
constexpr const char* FallbackBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool Exists(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw: a path that cannot be examined simply counts as
    // absent.
    return std::filesystem::is_regular_file(path, error);
}

std::shared_ptr<Font> LoadOr(const std::string& path, const std::string& fallback) {
    if (Exists(path)) {
        return Font::Load(path);
    }
    return Exists(fallback) ? Font::Load(fallback) : Font::Default();
}

} // namespace

// The first call resolves all three faces, whichever weight is asked for. A value outside the enum
// gets the regular one.
std::shared_ptr<Font> FontFor(Weight weight) {
    static const std::shared_ptr<Font> regular =
        Exists(std::string(InterFolder) + "Inter-Regular.otf")
            ? Font::Load(std::string(InterFolder) + "Inter-Regular.otf")
            : Font::Default();
    static const std::shared_ptr<Font> semiBold =
        LoadOr(std::string(InterFolder) + "Inter-SemiBold.otf", FallbackBoldPath);
    static const std::shared_ptr<Font> bold =
        LoadOr(std::string(InterFolder) + "Inter-Bold.otf", FallbackBoldPath);
    switch (weight) {
    case Weight::SemiBold:
        return semiBold;
    case Weight::Bold:
        return bold;
    case Weight::Regular:
        break;
    }
    return regular;
}

std::shared_ptr<Font> IconFont() {
    static const std::shared_ptr<Font> icons =
        Exists(IconFontPath) ? Font::Load(IconFontPath) : Font::Default();
    return icons;
}

// Home, 0xE88A, takes the three-byte branch and becomes EE A2 8A. A value above 0x10FFFF matches
// no branch and gives an empty string.
std::string IconText(char32_t codePoint) {
    std::string text;
    const auto append = [&text](std::uint32_t byte) { text.push_back(static_cast<char>(byte)); };
    const auto point = static_cast<std::uint32_t>(codePoint);
    if (point < 0x80) {
        append(point);
    } else if (point < 0x800) {
        append(0xC0 | (point >> 6));
        append(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        append(0xE0 | (point >> 12));
        append(0x80 | ((point >> 6) & 0x3F));
        append(0x80 | (point & 0x3F));
    } else if (point <= 0x10FFFF) {
        append(0xF0 | (point >> 18));
        append(0x80 | ((point >> 12) & 0x3F));
        append(0x80 | ((point >> 6) & 0x3F));
        append(0x80 | (point & 0x3F));
    }
    return text;
}

void ApplyTextStyle(Text& text, const TextStyle& style) {
    text.SetFont(FontFor(style.FontWeight));
    text.SetFontSize(style.Size);
    // A fixed height overrides the text's line spacing, so the style's distance holds whatever the
    // font file says.
    text.SetFixedLineHeight(static_cast<float>(style.LineHeight));
}

void ApplyIcon(Text& text, char32_t codePoint, float size) {
    text.SetFont(IconFont());
    // Font sizes are whole numbers, so 47.6 becomes 48, while the line height below keeps the
    // exact value.
    text.SetFontSize(static_cast<int>(std::lround(size)));
    text.SetFixedLineHeight(size);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text.SetText(IconText(codePoint));
}

Text& AddText(GameObject& object, std::string content, const TextStyle& style, Color color) {
    auto& text = object.AddComponent<Text>();
    ApplyTextStyle(text, style);
    text.SetColor(color);
    text.SetText(std::move(content));
    return text;
}

Text& AddIcon(GameObject& object, char32_t codePoint, float size, Color color) {
    auto& text = object.AddComponent<Text>();
    ApplyIcon(text, codePoint, size);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    return text;
}

} // namespace Platform::Theme
