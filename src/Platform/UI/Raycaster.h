#pragma once

// Finds the topmost raycast target under a screen point across the active
// canvases: later canvases over earlier ones, and inside a canvas the draw
// order (children over their parent, later siblings over earlier ones).
// Inactive objects, subtrees whose canvas group does not block raycasts,
// subtrees whose mask excludes the point and subtrees whose rectangles all
// lie away from it (by bounds cached on their transforms, see
// Transform::SubtreeBounds) are skipped whole; the graphic found is
// confirmed with Graphic::Raycast, which stays the authority on what counts
// as a hit. Main thread only.

#include <glm/vec2.hpp>

namespace Platform {

class GameObject;
class Graphic;

struct RaycastResult {
    Graphic* Target = nullptr;
    GameObject* Object = nullptr;

    explicit operator bool() const { return Target != nullptr; }
};

class Raycaster {
public:
    // The topmost graphic hit at `screenPoint`, empty when none is.
    static RaycastResult Raycast(glm::vec2 screenPoint);
};

} // namespace Platform
