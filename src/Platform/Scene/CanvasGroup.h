#pragma once

// Opacity and input switches for an object's subtree. The effective values
// at an object combine every enabled group on it and on its active
// ancestors: alphas multiply, raycast blocking and interactability hold only
// when every group allows them. Main thread only.

#include "Platform/Scene/Component.h"

namespace Platform {

class GameObject;

class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);

protected:
    bool ReceivesFrameCalls() const override { return false; }

private:
    float _alpha = 1;
    bool _blocksRaycasts = true;
    bool _interactable = true;
};

} // namespace Platform
