#pragma once

// The theme's type as fonts and texts: Inter in the style's weight, DejaVu
// Sans when Inter is not installed, and Material icons drawn as text by
// code point. Views make every text through AddText / AddIcon (or apply a
// style to a text they have). Fonts load once and are shared. Main thread
// only.

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Theme.h"

#include <memory>
#include <string>

namespace Platform {
class GameObject;
class Text;
} // namespace Platform

namespace Platform::Theme {

// The face of `weight`: Inter's Regular, SemiBold or Bold; without Inter,
// DejaVu Sans (Bold for semibold and bold).
std::shared_ptr<Font> FontFor(Weight weight);
// The Material icon font; DejaVu Sans when it is not installed (icons then
// draw as missing-glyph boxes rather than failing).
std::shared_ptr<Font> IconFont();

// The UTF-8 text of one code point, as an icon text holds it.
std::string IconText(char32_t codePoint);

// Gives `text` the style's face, size and line height.
void ApplyTextStyle(Text& text, const TextStyle& style);
// Makes `text` one icon of `size` units, centred in its rectangle, never
// wrapping.
void ApplyIcon(Text& text, char32_t codePoint, float size);

// Adds a text in `style` and `color` to `object`.
Text& AddText(GameObject& object, std::string content, const TextStyle& style, Color color = Colors::Text);
// Adds an icon of `size` units (Size::BarIcon, Size::DockIcon ...) to
// `object`, centred in its rectangle. Not a raycast target: the button
// under it takes the taps.
Text& AddIcon(GameObject& object, char32_t codePoint, float size, Color color = Colors::Text);

} // namespace Platform::Theme
