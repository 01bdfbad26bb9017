#pragma once

// One page dot: active, it is wider by the width delta and tinted with the
// target colour; normal, it has its authored width and the initial colour.
// Both transitions go to those absolute values from wherever the dot is, so
// transitions that overlap or are cut short never make it drift. Main
// thread only.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tween/Ease.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"

#include <optional>

namespace Companion {

class Circle : public Platform::Component {
public:
    static constexpr float DefaultIncreaseWidthDelta = 16;

    // Both end when the width and the colour tweens have ended; cancelling
    // the token stops them where they are.
    Platform::Task<> Activate(Platform::Ease ease, float duration, Platform::CancellationToken token = {});
    Platform::Task<> Deactivate(Platform::Ease ease, float duration, Platform::CancellationToken token = {});
    // True when the dot shows the active (or the normal) look.
    bool Shows(bool active);

    // Authoring, before the object wakes. The layout element's preferred
    // width at the first transition is the normal width.
    void SetCircleImage(Platform::Image* image) { _circleImage = image; }
    void SetSelfLayout(Platform::LayoutElement* layout) { _selfLayout = layout; }
    void SetIncreaseWidthDelta(float delta) { _increaseWidthDelta = delta; }
    void SetTargetColor(Platform::Color color) { _targetColor = color; }
    void SetInitialColor(Platform::Color color) { _initialColor = color; }

protected:
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Task<> Transition(float width, Platform::Color color, Platform::Ease ease, float duration,
                                Platform::CancellationToken token);
    float BaseWidth();

    Platform::Ref<Platform::Image> _circleImage;
    Platform::Ref<Platform::LayoutElement> _selfLayout;
    float _increaseWidthDelta = DefaultIncreaseWidthDelta;
    Platform::Color _targetColor{1, 1, 1, 1};
    Platform::Color _initialColor{1, 1, 1, 1};
    std::optional<float> _baseWidth;
};

} // namespace Companion
