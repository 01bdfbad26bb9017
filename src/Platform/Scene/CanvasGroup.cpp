/*
 * Folds group settings from an object up to its root through one shared walk. Each query starts
 * from the neutral value, so with no active group the result is alpha 1, blocking and
 * interactable.
 */
#include "Platform/Scene/CanvasGroup.h"

#include "Platform/Scene/GameObject.h"

#include <algorithm>

namespace Platform {

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

namespace {

template <class Combine> void ForEachActiveGroup(const GameObject& object, Combine&& combine) {
    for (const GameObject* current = &object; current != nullptr; current = current->Parent()) {
        for (const CanvasGroup* group : current->GetComponents<CanvasGroup>()) {
            // A group that is disabled or sits on an inactive object is skipped and leaves the
            // result unchanged.
            if (group->IsActiveAndEnabled()) {
                combine(*group);
            }
        }
    }
}

} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    // Alpha 0.5 on the object and 0.5 on its parent give 0.25.
    ForEachActiveGroup(object, [&](const CanvasGroup& group) { alpha *= group._alpha; });
    return alpha;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachActiveGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group._blocksRaycasts; });
    return blocks;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachActiveGroup(object,
                       [&](const CanvasGroup& group) { interactable = interactable && group._interactable; });
    return interactable;
}

} // namespace Platform
