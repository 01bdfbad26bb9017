#pragma once

// Where content sits in its box: rows upper, middle, lower; columns left,
// centre, right.

namespace Platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along the axis: x from the left edge, y from the top edge.
inline float AnchorHorizontalFraction(TextAnchor anchor) {
    return static_cast<int>(anchor) % 3 * 0.5f;
}
inline float AnchorVerticalFraction(TextAnchor anchor) {
    return static_cast<int>(anchor) / 3 * 0.5f;
}

} // namespace Platform
