#pragma once

// Position, rotation and scale of a GameObject relative to its parent. Every
// object has exactly one, as its first component. Rotation is kept as the
// Euler angles (degrees) last set, applied in Z, X, Y order; LocalRotation()
// is the quaternion view of them. World values are computed on demand from
// the chain of parents. Main thread only.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Rect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Platform {

class Transform : public Component {
public:
    virtual glm::vec3 LocalPosition() const { return _localPosition; }
    virtual void SetLocalPosition(glm::vec3 position) { Assign(_localPosition, position); }

    glm::vec3 LocalEulerAngles() const { return _localEulerAngles; }
    void SetLocalEulerAngles(glm::vec3 degrees) { Assign(_localEulerAngles, degrees); }
    glm::quat LocalRotation() const { return EulerToQuaternion(_localEulerAngles); }

    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale) { Assign(_localScale, scale); }

    // Translation * rotation * scale, from this object's space to its parent's.
    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 worldPosition);
    glm::quat Rotation() const;
    // Product of the local scales up the chain (exact without rotation).
    glm::vec3 LossyScale() const;

    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;

    // The parent's transform, null for a root.
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Where this object's and its descendants' rectangles lie in the parent's
    // space, as the raycaster last measured them with the parent's rectangle
    // `ParentRect`. Every change of a transform in the subtree, and every
    // child added, marks it stale together with its ancestors' (a stale
    // subtree always has stale ancestors); a parent's rectangle is compared
    // instead, so resizing an object leaves its descendants' entries alone,
    // and those of children it does not move.
    struct SubtreeBounds {
        Rect ParentRect;
        // Where the object itself sat under ParentRect.
        glm::vec2 Position{0.0f};
        Rect OwnRect;
        // Min above Max for a subtree without rectangles.
        glm::vec2 Min{0.0f};
        glm::vec2 Max{-1.0f};
        bool Fresh = false;
        // Under a tilt or a flattening scale no flat rectangle holds it.
        bool Unbounded = false;
    };
    SubtreeBounds& CachedSubtreeBounds() const { return _subtreeBounds; }
    // Marks this subtree's bounds and its ancestors' stale.
    void InvalidateSubtreeBounds();

    // Z, X, Y order, degrees.
    static glm::quat EulerToQuaternion(glm::vec3 degrees);
    // One of the Euler triples of `rotation`, each angle in [0, 360).
    static glm::vec3 QuaternionToEuler(glm::quat rotation);

protected:
    bool ReceivesFrameCalls() const override { return false; }

    // Takes the local values of the transform this one replaces.
    virtual void CopyLocalValues(const Transform& other);

    // Sets a geometry field, dropping the cached bounds only on a real change.
    template <class T> void Assign(T& field, const T& value) {
        if (field != value) {
            field = value;
            InvalidateSubtreeBounds();
        }
    }

private:
    friend class GameObject;
    friend struct InstantiateAccess;

    glm::vec3 _localPosition{0.0f};
    glm::vec3 _localEulerAngles{0.0f};
    glm::vec3 _localScale{1.0f};
    mutable SubtreeBounds _subtreeBounds;
};

} // namespace Platform
