/*
 * Builds one tween task for each property change on a canvas group or transform: opacity,
 * position, size or rotation. Each path ends in Run, which gets the target, both end values, the
 * time, the ease, a setter lambda, the cancel behaviour and the token. Overloads that take
 * MotionParameters only unpack its time and ease. The setters hold plain pointers, which do not
 * keep their targets alive.
 */
#include "Common/Extensions/MotionExtension.h"

namespace Companion {

using Platform::Task;

// The start value is the caller's: the group's current alpha is not read here, so a caller
// continuing a half-done fade must pass that alpha as `from`.
Task<> MotionExtension::CreateOpacityTask(Platform::CanvasGroup& canvasGroup, float from, float to,
                                          const MotionParameters& motionParameters,
                                          CancelBehaviour cancelBehaviour, Token cancellationToken) {
    return Run<float>(
        canvasGroup, from, to, motionParameters.Time, motionParameters.Ease,
        [target = &canvasGroup](float alpha) { target->SetAlpha(alpha); }, cancelBehaviour,
        std::move(cancellationToken));
}

// Gives one task per group, in list order, and leaves it to the caller to await them; an empty
// list gives an empty vector.
std::vector<Task<>>
MotionExtension::CreateOpacityTask(const std::vector<Platform::CanvasGroup*>& canvasGroupObjects, float from,
                                   float to, const MotionParameters& motionParameters,
                                   CancelBehaviour cancelBehaviour, Token cancellationToken) {
    std::vector<Task<>> tasks;
    tasks.reserve(canvasGroupObjects.size());
    for (Platform::CanvasGroup* group : canvasGroupObjects) {
        // The check runs inside the loop, so a null in third place throws only after the tasks of
        // the first two groups have been created.
        Platform::ThrowIfNull(group, "canvasGroupObjects");
        // The token is copied here, not moved, since each later group needs it too.
        tasks.push_back(
            CreateOpacityTask(*group, from, to, motionParameters, cancelBehaviour, cancellationToken));
    }
    return tasks;
}

Task<> MotionExtension::CreateAnchoredPositionAnimation(Platform::RectTransform& transform, glm::vec2 from,
                                                        glm::vec2 to,
                                                        const MotionParameters& motionParameters,
                                                        CancelBehaviour cancelBehaviour,
                                                        Token cancellationToken) {
    return Run<glm::vec2>(
        transform, from, to, motionParameters.Time, motionParameters.Ease,
        [target = &transform](glm::vec2 position) { target->SetAnchoredPosition(position); }, cancelBehaviour,
        std::move(cancellationToken));
}

// Unpacks time and ease for the overload below, which holds the setter; a change to how local
// positions are written belongs there.
Task<> MotionExtension::CreateLocalPositionAnimation(Platform::Transform& transform, glm::vec3 from,
                                                     glm::vec3 to, const MotionParameters& motionParameters,
                                                     CancelBehaviour cancelBehaviour,
                                                     Token cancellationToken) {
    return CreateLocalPositionAnimation(transform, from, to, motionParameters.Time, motionParameters.Ease,
                                        cancelBehaviour, std::move(cancellationToken));
}

Task<> MotionExtension::CreateLocalPositionAnimation(Platform::Transform& transform, glm::vec3 from,
                                                     glm::vec3 to, float time, Platform::Ease ease,
                                                     CancelBehaviour cancelBehaviour,
                                                     Token cancellationToken) {
    // The template argument sets the type that is tweened, and it must match what the setter
    // lambda takes.
    return Run<glm::vec3>(
        transform, from, to, time, ease,
        [target = &transform](glm::vec3 position) { target->SetLocalPosition(position); }, cancelBehaviour,
        std::move(cancellationToken));
}

Task<> MotionExtension::CreateSizeDeltaAnimation(Platform::RectTransform& transform, glm::vec2 from,
                                                 glm::vec2 to, const MotionParameters& motionParameters,
                                                 CancelBehaviour cancelBehaviour, Token cancellationToken) {
    return Run<glm::vec2>(
        transform, from, to, motionParameters.Time, motionParameters.Ease,
        [target = &transform](glm::vec2 size) { target->SetSizeDelta(size); }, cancelBehaviour,
        std::move(cancellationToken));
}

Task<> MotionExtension::CreateRotationAnimation(Platform::RectTransform& transform, glm::vec3 from,
                                                glm::vec3 to, const MotionParameters& motionParameters,
                                                CancelBehaviour cancelBehaviour, Token cancellationToken) {
    return CreateRotationAnimation(transform, from, to, motionParameters.Time, motionParameters.Ease,
                                   cancelBehaviour, std::move(cancellationToken));
}

// Angles are Euler degrees handled as a plain vector, and nothing here wraps them or picks the
// shorter way round. From 350 to 10 is a change of -340, while 350 to 370 is a turn of +20, so
// callers choose the direction through the numbers they pass.
Task<> MotionExtension::CreateRotationAnimation(Platform::RectTransform& transform, glm::vec3 from,
                                                glm::vec3 to, float time, Platform::Ease ease,
                                                CancelBehaviour cancelBehaviour, Token cancellationToken) {
    return Run<glm::vec3>(
        transform, from, to, time, ease,
        [target = &transform](glm::vec3 degrees) { target->SetLocalEulerAngles(degrees); }, cancelBehaviour,
        std::move(cancellationToken));
}

} // namespace Companion
