#pragma once

// The house style in one place: every view builder reads its colours, type,
// spacing and icon code points from here, never from literals of its own.
// Values are canvas units on the 1080 x 2400 reference canvas.

#include "Platform/Graphics/Color.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace Platform::Theme {

// sRGB hex to a colour; alpha 0..1.
constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0F) {
    return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0F,
                 static_cast<float>((rgb >> 8) & 0xFF) / 255.0F, static_cast<float>(rgb & 0xFF) / 255.0F,
                 alpha};
}

constexpr Color WithAlpha(Color color, float alpha) {
    return Color{color.r, color.g, color.b, alpha};
}

namespace Colors {
inline constexpr Color Background = Hex(0x0B0B1E);
inline constexpr Color Surface = Hex(0x16163A);
inline constexpr Color RaisedSurface = Hex(0x20204A);
inline constexpr Color Hairline = Hex(0x2E2E5C);
inline constexpr Color Accent = Hex(0xD4AF37);
inline constexpr Color AccentPressed = Hex(0xB8962E);
inline constexpr Color Text = Hex(0xFFFFFF);
inline constexpr Color TextSecondary = Hex(0xFFFFFF, 0.64F);
inline constexpr Color TextDisabled = Hex(0xFFFFFF, 0.38F);
inline constexpr Color TextOnAccent = Hex(0x0B0B1E);
inline constexpr Color Good = Hex(0x3DDC84);
inline constexpr Color Warning = Hex(0xFFB020);
inline constexpr Color Error = Hex(0xFF5A5F);
inline constexpr Color Offline = Hex(0x8A8AA3);
inline constexpr Color Scrim = Hex(0x000000, 0.60F);
inline constexpr Color Shadow = Hex(0x000000, 0.30F);
} // namespace Colors

inline constexpr float DisabledAlpha = 0.38F;

// Type styles: pixel size on the canvas, line height, weight. Typography.h
// turns them into fonts and texts.
enum class Weight { Regular, SemiBold, Bold };

struct TextStyle {
    int Size;
    int LineHeight;
    Weight FontWeight;
};

namespace Type {
inline constexpr TextStyle Display{72, 84, Weight::Bold};
inline constexpr TextStyle Title{52, 62, Weight::SemiBold};
inline constexpr TextStyle Heading{40, 50, Weight::SemiBold};
inline constexpr TextStyle Body{34, 46, Weight::Regular};
inline constexpr TextStyle Caption{28, 36, Weight::Regular};
inline constexpr TextStyle Button{34, 46, Weight::SemiBold};
} // namespace Type

namespace Space {
inline constexpr float Step1 = 8;
inline constexpr float Step2 = 16;
inline constexpr float Step3 = 24;
inline constexpr float Step4 = 32;
inline constexpr float Step5 = 48;
inline constexpr float Step6 = 64;
inline constexpr float Margin = 48;
inline constexpr float CardGap = 24;
inline constexpr float SafeTop = 96;
inline constexpr float DockHeight = 208;
} // namespace Space

namespace Radius {
inline constexpr float Card = 32;
inline constexpr float Button = 24;
inline constexpr float Field = 24;
// Fully rounded: half the shorter side, whatever the size.
inline constexpr float Pill = -1;
} // namespace Radius

namespace Size {
inline constexpr float PrimaryButtonHeight = 120;
inline constexpr float FieldHeight = 96;
inline constexpr float OutlineWidth = 3;
inline constexpr float DockIcon = 56;
inline constexpr float BarIcon = 48;
inline constexpr float PageDot = 16;
inline constexpr float PartnerBar = 6;
inline constexpr float BubbleMaxWidth = 760;
} // namespace Size

// The soft shadow under popups and the dock: 8 below (y is up), 30 % black
// (Colors::Shadow), fading over the blur width.
namespace Elevation {
inline constexpr glm::vec2 Offset{0, -8};
inline constexpr float Blur = 32;
} // namespace Elevation

namespace Motion {
inline constexpr float Enter = 0.25F;
inline constexpr float Leave = 0.2F;
} // namespace Motion

// Material icon code points, drawn as text in the icon font.
namespace Icons {
inline constexpr char32_t Home = 0xE88A;
inline constexpr char32_t CardGiftcard = 0xE8F6;
inline constexpr char32_t Casino = 0xEB40;
inline constexpr char32_t Chat = 0xE0B7;
inline constexpr char32_t MusicNote = 0xE405;
inline constexpr char32_t Checklist = 0xE6B1;
inline constexpr char32_t Close = 0xE5CD;
inline constexpr char32_t ArrowBack = 0xE5C4;
inline constexpr char32_t QrCodeScanner = 0xF206;
inline constexpr char32_t ContentCopy = 0xE14D;
inline constexpr char32_t Check = 0xE5CA;
inline constexpr char32_t CheckCircle = 0xE86C;
inline constexpr char32_t Error = 0xE000;
inline constexpr char32_t ExpandMore = 0xE5CF;
inline constexpr char32_t PlayArrow = 0xE037;
inline constexpr char32_t Pause = 0xE034;
inline constexpr char32_t Replay10 = 0xE059;
inline constexpr char32_t Forward10 = 0xE056;
inline constexpr char32_t Send = 0xE163;
inline constexpr char32_t Image = 0xE3F4;
} // namespace Icons

} // namespace Platform::Theme
