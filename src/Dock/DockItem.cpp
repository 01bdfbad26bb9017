/*
 * Moves a dock tab between its selected and unselected look. Setup stores the parts, Awake
 * measures the mask among them, so Setup has to come first. Both public transitions set the
 * selected flag and hand over to one shared coroutine, which starts a tween for each part present
 * and skips the missing ones.
 */
#include "Dock/DockItem.h"

#include "Common/Extensions/MotionExtension.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Scene/GameObject.h"
#include "Utils/EDirection.h"

namespace Companion {

void DockItem::Setup(const Parts& parts) {
    _maskCanvasGroup = parts.MaskCanvasGroup;
    _nameCanvasGroup = parts.NameCanvasGroup;
    _parentLayoutGroup = parts.ParentLayoutGroup;
    _iconImage = parts.IconImage;
    _button = parts.Button;
}

void DockItem::Awake() {
    if (Platform::CanvasGroup* mask = _maskCanvasGroup.Get()) {
        if (auto* rect = mask->GetGameObject().GetComponent<Platform::RectTransform>()) {
            // The resting width has to be read before a tween changes it, because every later
            // target width is counted from it.
            _maskRectTransform = rect;
            _initialMaskSize = rect->SizeDelta();
        }
    }
}

// Without a button this gives a stream that never emits, so a caller can subscribe without testing
// for one.
Platform::Observable<Platform::Unit> DockItem::ClickObservable() const {
    return _button.Get() != nullptr
               ? _button.Get()->OnClick()
               : Platform::Observable<Platform::Unit>::Create(
                     [](Platform::Observer<Platform::Unit>) { return Platform::Disposable(); });
}

void DockItem::SetInteractable(bool interactable) {
    if (Platform::Button* button = _button.Get()) {
        button->SetInteractable(interactable);
    }
}

Platform::Task<> DockItem::ActivateAsync(Platform::Color initialColor, Platform::Color targetColor,
                                         MotionParameters motionParameters,
                                         Platform::CancellationToken token) {
    // Set at the call, not when the motion ends: the presenter compares this flag with the wanted
    // state, so a change of category during the motion sees the direction already taken.
    _isSelected = true;
    return ChangeVisibilityInternal(true, initialColor, targetColor, motionParameters, std::move(token));
}

Platform::Task<> DockItem::DeactivateAsync(Platform::Color initialColor, Platform::Color targetColor,
                                           MotionParameters motionParameters,
                                           Platform::CancellationToken token) {
    _isSelected = false;
    return ChangeVisibilityInternal(false, initialColor, targetColor, motionParameters, std::move(token));
}

Platform::Task<> DockItem::ChangeVisibilityInternal(bool isVisible, Platform::Color initialIconColor,
                                                    Platform::Color targetIconColor,
                                                    MotionParameters motionParameters,
                                                    Platform::CancellationToken token) {
    using Behaviour = MotionExtension::CancelBehaviour;
    const Behaviour complete = Behaviour::Complete;
    // Opacity starts from the fixed opposite end; the size, colour and padding tweens below start
    // from the current value.
    const float from = isVisible ? 0.0F : 1.0F;
    const float to = isVisible ? 1.0F : 0.0F;
    std::vector<Platform::Task<>> tweens;
    tweens.reserve(5);
    if (Platform::CanvasGroup* mask = _maskCanvasGroup.Get()) {
        tweens.push_back(
            MotionExtension::CreateOpacityTask(*mask, from, to, motionParameters, complete, token));
    }
    if (Platform::RectTransform* maskRect = _maskRectTransform.Get()) {
        const glm::vec2 size = maskRect->SizeDelta();
        // Counted from the resting width, so repeated selections do not add up: a mask resting at
        // 136 goes to 174 when selected and back to 136. The height is kept.
        const float width = _initialMaskSize.x + (isVisible ? _maskIncreaseDelta : 0.0F);
        tweens.push_back(MotionExtension::CreateSizeDeltaAnimation(*maskRect, size, {width, size.y},
                                                                   motionParameters, complete, token));
    }
    if (Platform::CanvasGroup* name = _nameCanvasGroup.Get()) {
        tweens.push_back(
            MotionExtension::CreateOpacityTask(*name, from, to, motionParameters, complete, token));
    }
    if (Platform::Graphic* icon = _iconImage.Get()) {
        // In both directions the colour called initial is the selected look and the one called
        // target the unselected look.
        tweens.push_back(MotionExtension::CreateGraphicColorAnimation(
            *icon, icon->GetColor(), isVisible ? initialIconColor : targetIconColor, motionParameters,
            complete, token));
    }
    if (Platform::HorizontalLayoutGroup* group = _parentLayoutGroup.Get()) {
        tweens.push_back(MotionExtension::CreatePaddingAnimation(
            *group, group->Padding().Right, isVisible ? 0 : _rightPadding, EDirection::Right,
            motionParameters, complete, token));
    }
    // The task ends only when the last tween has ended; no member is touched after the wait.
    Platform::Task<> all = Platform::WhenAll(std::move(tweens));
    co_await all;
}

} // namespace Companion
