#pragma once

// Padding of a layout group, in whole canvas units per side.

namespace Platform {

struct RectOffset {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;

    int Horizontal() const { return Left + Right; }
    int Vertical() const { return Top + Bottom; }

    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

} // namespace Platform
