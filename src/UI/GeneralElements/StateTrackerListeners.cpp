/*
 * Applies a state's value to its target, at once for visibility and through a tween for colour,
 * position, rotation and scale. Each tweening listener owns one handle, and Restart replaces the
 * tween in it with one that begins at the target's present value. The setters hold their own
 * reference to the target and not the listener.
 */
#include "UI/GeneralElements/StateTrackerListeners.h"

#include "Platform/Tween/Tween.h"

#include <glm/gtc/quaternion.hpp>

namespace Companion {

namespace {

// A change halfway gets the full duration again: a position at 4 on its way from 0 to 10, sent
// back to 0, tweens from 4 to 0.
template <Platform::TweenValue T>
void Restart(Platform::TweenHandle& handle, Platform::Object& owner, T from, T to, const StateMotion& motion,
             std::function<void(T)> setter) {
    // Without this the old tween would go on writing to the same target beside the new one.
    handle.Cancel();
    handle = Platform::Tween::Create(from, to, motion.Duration)
                 .WithEase(motion.Ease)
                 .BindTo(owner)
                 .Bind(std::move(setter));
}

} // namespace

void TweenGraphicColor(Platform::TweenHandle& handle, Platform::Graphic& graphic, Platform::Color target,
                       const StateMotion& motion) {
    // Copied into the setter, which still runs after this call has returned.
    const Platform::Ref<Platform::Graphic> ref = graphic;
    Restart<glm::vec4>(handle, graphic, graphic.GetColor(), target, motion,
                       [ref](glm::vec4 color) { ref->SetColor(color); });
}

void ActiveStateListener::StateChangedInternal(StateTracker::State, const bool& value) {
    if (Platform::GameObject* target = _targetObject.Get()) {
        target->SetActive(value);
    }
}

void GraphicColorStateListener::StateChangedInternal(StateTracker::State, const Platform::Color32& value) {
    if (Platform::Graphic* graphic = _graphic.Get()) {
        TweenGraphicColor(_handle, *graphic, value.ToColor(), _motion);
    }
}

void LocalPositionStateListener::StateChangedInternal(StateTracker::State, const glm::vec3& value) {
    const Platform::Ref<Platform::Transform> transform = _transform;
    if (!transform) {
        return;
    }
    Restart<glm::vec3>(_handle, *transform, transform->LocalPosition(), value, _motion,
                       [transform](glm::vec3 position) { transform->SetLocalPosition(position); });
}

void RotationStateListener::StateChangedInternal(StateTracker::State, const glm::vec3& value) {
    const Platform::Ref<Platform::Transform> transform = _transform;
    if (!transform) {
        return;
    }
    // Turning between quaternions and not angles takes the short way: about one axis, 350 to 10
    // degrees is a turn of 20, and at a progress of 0.25 it stands 5 degrees along.
    const glm::quat from = transform->LocalRotation();
    const glm::quat to = Platform::Transform::EulerToQuaternion(value);
    // The end keeps the angles as authored.
    Restart<float>(_handle, *transform, 0.0F, 1.0F, _motion, [transform, from, to, value](float progress) {
        transform->SetLocalEulerAngles(
            progress >= 1 ? value : Platform::Transform::QuaternionToEuler(glm::slerp(from, to, progress)));
    });
}

void ScaleStateListener::StateChangedInternal(StateTracker::State, const glm::vec3& value) {
    const Platform::Ref<Platform::Transform> transform = _transform;
    if (!transform) {
        return;
    }
    Restart<glm::vec3>(_handle, *transform, transform->LocalScale(), value, _motion,
                       [transform](glm::vec3 scale) { transform->SetLocalScale(scale); });
}

} // namespace Companion
