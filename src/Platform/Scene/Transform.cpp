/*
 * Derives world values from local ones by walking up the parents, and converts between Euler
 * angles and quaternions. World values are not stored, so a change to a parent shows in its
 * children at the next read, at the cost of a walk up the chain. Only the subtree bounds are
 * cached, and code that changes a local value has to mark them stale.
 */
#include "Platform/Scene/Transform.h"

#include "Platform/Scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Platform {

glm::mat4 Transform::LocalMatrix() const {
    // Goes through the virtual LocalPosition(), so a subclass that computes its position is
    // honoured.
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), LocalPosition());
    matrix *= glm::mat4_cast(LocalRotation());
    return glm::scale(matrix, _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    // Needs nonzero scales all the way up; a zero one leaves the matrix without an inverse.
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(glm::vec3 worldPosition) {
    const Transform* parent = Parent();
    // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as local
    // (2, 0, 0).
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition);
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * LocalRotation() : LocalRotation();
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

Transform* Transform::Parent() const {
    const GameObject* parent = GetGameObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetGameObject().SetParent(parent != nullptr ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

glm::quat Transform::EulerToQuaternion(glm::vec3 degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    // The rightmost factor acts first.
    return glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuaternionToEuler(glm::quat rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m[column][row]; the matrix is Ry * Rx * Rz.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // The clamp matters because rounding can push the sine just past 1, where asin gives NaN.
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    if (std::abs(std::cos(x)) > 1e-6f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis, so z stays 0 and y
        // carries both: (90, 50, 20) is the same rotation as (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    for (int axis = 0; axis < 3; ++axis) {
        // Brings -90 to 270 and a full 360 to 0.
        degrees[axis] = std::fmod(degrees[axis] + 360.0f, 360.0f);
    }
    return degrees;
}

void Transform::CopyLocalValues(const Transform& other) {
    // Writes the fields directly, so one invalidation covers all three.
    _localPosition = other.LocalPosition();
    _localEulerAngles = other._localEulerAngles;
    _localScale = other._localScale;
    InvalidateSubtreeBounds();
}

void Transform::InvalidateSubtreeBounds() {
    _subtreeBounds.Fresh = false;
    if (_gameObject == nullptr) {
        return;
    }
    // Ancestors above a stale one are stale already.
    for (const GameObject* ancestor = _gameObject->Parent();
         ancestor != nullptr && ancestor->GetTransform()._subtreeBounds.Fresh;
         ancestor = ancestor->Parent()) {
        ancestor->GetTransform()._subtreeBounds.Fresh = false;
    }
}

} // namespace Platform
