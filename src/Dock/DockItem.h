#pragma once

#include "Common/Extensions/MotionParameters.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/HorizontalLayoutGroup.h"

#include <glm/vec2.hpp>

namespace Companion {

// One tab button of a dock: its highlight mask widens and fades in, its
// label fades in and its icon takes the selected colour when it becomes
// selected, and back when it stops being selected. Main thread only.
class DockItem final : public Platform::Component {
public:
    static constexpr float DefaultMaskIncreaseDelta = 38;
    static constexpr int DefaultRightPadding = -38;

    struct Parts {
        Platform::CanvasGroup* MaskCanvasGroup = nullptr;
        Platform::CanvasGroup* NameCanvasGroup = nullptr;
        Platform::HorizontalLayoutGroup* ParentLayoutGroup = nullptr;
        Platform::Graphic* IconImage = nullptr;
        Platform::Button* Button = nullptr;
    };
    // Set by the view's builder, before the object wakes.
    void Setup(const Parts& parts);

    Platform::Observable<Platform::Unit> ClickObservable() const;
    void SetInteractable(bool interactable);
    bool IsSelected() const { return _isSelected; }

    Platform::Task<> ActivateAsync(Platform::Color initialColor, Platform::Color targetColor,
                                   MotionParameters motionParameters, Platform::CancellationToken token);
    Platform::Task<> DeactivateAsync(Platform::Color initialColor, Platform::Color targetColor,
                                     MotionParameters motionParameters, Platform::CancellationToken token);

protected:
    void Awake() override;
    bool ReceivesFrameCalls() const override { return false; }

private:
    // Five tweens at once (mask alpha and width, label alpha, icon colour,
    // the group's right padding); a cancelled one jumps to its end.
    Platform::Task<> ChangeVisibilityInternal(bool isVisible, Platform::Color initialIconColor,
                                              Platform::Color targetIconColor,
                                              MotionParameters motionParameters,
                                              Platform::CancellationToken token);

    Platform::Ref<Platform::CanvasGroup> _maskCanvasGroup;
    Platform::Ref<Platform::CanvasGroup> _nameCanvasGroup;
    Platform::Ref<Platform::HorizontalLayoutGroup> _parentLayoutGroup;
    Platform::Ref<Platform::Graphic> _iconImage;
    Platform::Ref<Platform::Button> _button;
    float _maskIncreaseDelta = DefaultMaskIncreaseDelta;
    int _rightPadding = DefaultRightPadding;
    Platform::Ref<Platform::RectTransform> _maskRectTransform;
    glm::vec2 _initialMaskSize{0, 0};
    bool _isSelected = false;
};

} // namespace Companion
