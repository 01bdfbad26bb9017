/*
 * Derives corners, centre and point tests from four stored floats on each call, with nothing
 * cached.
 */
#pragma once

#include <glm/vec2.hpp>

namespace Platform {

// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    glm::vec2 Position() const { return {X, Y}; }
    glm::vec2 Size() const { return {Width, Height}; }
    glm::vec2 Min() const { return {X, Y}; }
    glm::vec2 Max() const { return {X + Width, Y + Height}; }
    glm::vec2 Center() const { return {X + Width / 2, Y + Height / 2}; }
    // Half-open: with X 0 and Width 10, 0 is inside and 10 is not, so adjoining rectangles never
    // both claim their shared edge. An empty rectangle contains nothing.
    bool Contains(glm::vec2 point) const {
        return point.x >= X && point.x < X + Width && point.y >= Y && point.y < Y + Height;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Platform
