/*
 * Computes a rectangle's size and place on demand from its anchors, pivot and offsets and from the
 * parent's rectangle. Each query climbs through the parents until one has no RectTransform, so a
 * change higher up shows in the next call without being pushed down. The setters work backwards,
 * storing the offset that makes the matching getter return the requested value under the current
 * parent.
 */
#include "Platform/Scene/RectTransform.h"

#include "Platform/Scene/GameObject.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

namespace Platform {

Rect RectTransform::ParentRect() const {
    const GameObject* parent = GetGameObject().Parent();
    if (parent == nullptr) {
        return {};
    }
    const auto* rect = dynamic_cast<const RectTransform*>(&parent->GetTransform());
    return rect != nullptr ? rect->GetRect() : Rect{};
}

// The point, in the parent's space, from which the anchored position is measured. With a parent
// from -100 to 100, anchors 0 and 1 and pivot 0.25, it lies at -100 + 200 * 0.25 = -50.
glm::vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    return parent.Min() + parent.Size() * glm::mix(_anchorMin, _anchorMax, _pivot);
}

glm::vec3 RectTransform::LocalPosition() const {
    return glm::vec3(AnchorReference() + _anchoredPosition, _localZ);
}

void RectTransform::SetLocalPosition(glm::vec3 position) {
    // The inverse of LocalPosition, so the stored offset is valid for the present anchors, pivot
    // and parent size.
    Assign(_anchoredPosition, glm::vec2(position) - AnchorReference());
    _localZ = position.z;
}

// The pivot is the local origin. With parent width 200, anchors 0 and 1 and size delta -20, the
// width is 180, and pivot 0.5 puts the left edge at -90.
Rect RectTransform::GetRect() const {
    const glm::vec2 size = ParentRect().Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect rect = GetRect();
    const glm::vec2 min = rect.Min();
    const glm::vec2 max = rect.Max();
    return {glm::vec3(min.x, min.y, 0), glm::vec3(min.x, max.y, 0), glm::vec3(max.x, max.y, 0),
            glm::vec3(max.x, min.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const glm::mat4 toWorld = LocalToWorldMatrix();
    auto corners = GetLocalCorners();
    for (auto& corner : corners) {
        // The w of 1 makes the matrix's translation count.
        corner = glm::vec3(toWorld * glm::vec4(corner, 1.0f));
    }
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int index = static_cast<int>(axis);
    const glm::vec2 parentSize = ParentRect().Size();
    // Solves the size formula for the delta: size 150 with parent size 200 and anchors 0.25 and
    // 0.75 gives 150 - 100 = 50.
    Assign(_sizeDelta[index], size - parentSize[index] * (_anchorMax[index] - _anchorMin[index]));
}

std::optional<glm::vec2> RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint) const {
    const glm::mat4 toLocal = WorldToLocalMatrix();
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(screenPoint, 0.0f, 1.0f));
    // The w of 0 leaves translation out, since this is a direction and not a point.
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    if (std::abs(direction.z) < 1e-6f) {
        return std::nullopt;
    }
    // Follows the ray to where local z is 0. With origin.z -4 and direction.z 2 the factor is 2,
    // and -4 + 2 * 2 = 0.
    const glm::vec3 onPlane = origin + direction * (-origin.z / direction.z);
    return glm::vec2(onPlane);
}

void RectTransform::CopyLocalValues(const Transform& other) {
    Transform::CopyLocalValues(other);
    if (const auto* rect = dynamic_cast<const RectTransform*>(&other)) {
        _anchorMin = rect->_anchorMin;
        _anchorMax = rect->_anchorMax;
        _pivot = rect->_pivot;
        _sizeDelta = rect->_sizeDelta;
        _anchoredPosition = rect->_anchoredPosition;
        _localZ = rect->_localZ;
    } else {
        // A plain transform has no anchors, so its position is turned into an offset from this
        // rectangle's own. This reads the parent, so the owning object must be set first.
        SetLocalPosition(other.LocalPosition());
    }
}

std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                            glm::vec2 screenPoint) {
    return rect.ScreenPointToLocalPoint(screenPoint);
}

} // namespace Platform
