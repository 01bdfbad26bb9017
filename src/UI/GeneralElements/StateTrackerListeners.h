#pragma once

// The listeners that apply a state's value to a target: shown or hidden,
// a graphic's colour, a local position, rotation or scale. The tweening
// ones start from where the target is, cancelling their previous tween, so
// rapid changes never queue (0.1 s, quadratic ease-in unless authored
// otherwise). A missing target makes a listener inert. Main thread only.

#include "Platform/Graphics/Color.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/Graphic.h"
#include "UI/GeneralElements/StateTrackerListener.h"

#include <glm/vec3.hpp>

namespace Companion {

class ActiveStateListener : public StateTrackerListener<bool> {
public:
    void SetTargetObject(Platform::GameObject* target) { _targetObject = target; }

protected:
    void StateChangedInternal(StateTracker::State state, const bool& value) override;

private:
    Platform::Ref<Platform::GameObject> _targetObject;
};

// The duration and ease of the tweening listeners.
struct StateMotion {
    static constexpr float DefaultDuration = 0.1F;
    float Duration = DefaultDuration;
    Platform::Ease Ease = Platform::Ease::InQuad;
};

class GraphicColorStateListener : public StateTrackerListener<Platform::Color32> {
public:
    void SetGraphic(Platform::Graphic* graphic) { _graphic = graphic; }
    void SetDuration(float seconds) { _motion.Duration = seconds; }
    void SetEase(Platform::Ease ease) { _motion.Ease = ease; }

protected:
    void StateChangedInternal(StateTracker::State state, const Platform::Color32& value) override;
    void OnDestroy() override { _handle.Cancel(); }

private:
    Platform::Ref<Platform::Graphic> _graphic;
    StateMotion _motion;
    Platform::TweenHandle _handle;
};

class LocalPositionStateListener : public StateTrackerListener<glm::vec3> {
public:
    void SetTransform(Platform::Transform* transform) { _transform = transform; }
    void SetDuration(float seconds) { _motion.Duration = seconds; }
    void SetEase(Platform::Ease ease) { _motion.Ease = ease; }

protected:
    void StateChangedInternal(StateTracker::State state, const glm::vec3& value) override;
    void OnDestroy() override { _handle.Cancel(); }

private:
    Platform::Ref<Platform::Transform> _transform;
    StateMotion _motion;
    Platform::TweenHandle _handle;
};

// Values are Euler angles in degrees; the rotation turns the shortest way.
class RotationStateListener : public StateTrackerListener<glm::vec3> {
public:
    void SetTransform(Platform::Transform* transform) { _transform = transform; }
    void SetDuration(float seconds) { _motion.Duration = seconds; }
    void SetEase(Platform::Ease ease) { _motion.Ease = ease; }

protected:
    void StateChangedInternal(StateTracker::State state, const glm::vec3& value) override;
    void OnDestroy() override { _handle.Cancel(); }

private:
    Platform::Ref<Platform::Transform> _transform;
    StateMotion _motion;
    Platform::TweenHandle _handle;
};

class ScaleStateListener : public StateTrackerListener<glm::vec3> {
public:
    void SetTransform(Platform::Transform* transform) { _transform = transform; }
    void SetDuration(float seconds) { _motion.Duration = seconds; }
    void SetEase(Platform::Ease ease) { _motion.Ease = ease; }

protected:
    void StateChangedInternal(StateTracker::State state, const glm::vec3& value) override;
    void OnDestroy() override { _handle.Cancel(); }

private:
    Platform::Ref<Platform::Transform> _transform;
    StateMotion _motion;
    Platform::TweenHandle _handle;
};

// Cancels `handle` where it stands and tweens the graphic's colour from
// where it is to `target`; shared with the toggle listeners.
void TweenGraphicColor(Platform::TweenHandle& handle, Platform::Graphic& graphic, Platform::Color target,
                       const StateMotion& motion);

} // namespace Companion
