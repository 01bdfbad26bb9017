#pragma once

// The transform of a user-interface rectangle. Its size and place follow the
// parent's rectangle (a parent without a RectTransform counts as an empty
// rectangle at its origin, so a root's rectangle is just its size delta):
//   size            = parent size * (anchorMax - anchorMin) + sizeDelta
//   rect            = (-pivot * size, size), in this object's local space
//   localPosition.xy = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//                     + anchoredPosition
// An overlay canvas puts its root rectangle in screen units, so screen space
// equals world space there. Main thread only.

#include "Platform/Scene/Rect.h"
#include "Platform/Scene/Transform.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace Platform {

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform {
public:
    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor) { Assign(_anchorMin, anchor); }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor) { Assign(_anchorMax, anchor); }
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { Assign(_pivot, pivot); }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta) { Assign(_sizeDelta, sizeDelta); }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 position) { Assign(_anchoredPosition, position); }

    glm::vec3 LocalPosition() const override;
    void SetLocalPosition(glm::vec3 position) override;

    Rect GetRect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // Sets the size along `axis` to `size` without moving the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The point of this rectangle's plane under `screenPoint` in its local
    // space, for an overlay canvas (screen == world, looking along +Z).
    // Empty when the plane is edge-on to the screen.
    std::optional<glm::vec2> ScreenPointToLocalPoint(glm::vec2 screenPoint) const;

protected:
    void CopyLocalValues(const Transform& other) override;

private:
    Rect ParentRect() const;
    glm::vec2 AnchorReference() const;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
    glm::vec2 _anchoredPosition{0.0f};
    float _localZ = 0;
};

// The usual free form: a local point of `rect` under `screenPoint`.
std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint);

} // namespace Platform
