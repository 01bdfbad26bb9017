/*
 * Animates a dot's preferred width and image tint towards one of two looks, and tells whether a
 * look has been reached. Activating and deactivating only choose the absolute targets; one shared
 * routine starts the tweens. Both targets and the check build on a normal width that is read once.
 */
#include "Common/CounterCircle/Circle.h"

#include "Platform/Async/WhenAll.h"
#include "Platform/Tween/Tween.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>
#include <vector>

namespace Companion {

Platform::Task<> Circle::Activate(Platform::Ease ease, float duration, Platform::CancellationToken token) {
    return Transition(BaseWidth() + _increaseWidthDelta, _targetColor, ease, duration, std::move(token));
}

Platform::Task<> Circle::Deactivate(Platform::Ease ease, float duration, Platform::CancellationToken token) {
    return Transition(BaseWidth(), _initialColor, ease, duration, std::move(token));
}

// A missing layout or image counts as matching, so a dot with neither shows both looks. Not const,
// because the first call may fix the normal width.
bool Circle::Shows(bool active) {
    // Tweens end on their target within float rounding.
    constexpr float Tolerance = 1e-4F;
    const Platform::LayoutElement* layout = _selfLayout.Get();
    const Platform::Image* image = _circleImage.Get();
    const float width = BaseWidth() + (active ? _increaseWidthDelta : 0);
    const Platform::Color color = active ? _targetColor : _initialColor;
    return (layout == nullptr || std::abs(layout->PreferredWidth() - width) <= Tolerance) &&
           (image == nullptr ||
            glm::all(glm::lessThanEqual(glm::abs(image->GetColor() - color), Platform::Color(Tolerance))));
}

// Cached at first use, because later the preferred width may be mid-tween. With an authored width
// of 10 and a delta of 16 the targets stay 26 and 10, even when a transition is cut at 18.
float Circle::BaseWidth() {
    if (!_baseWidth) {
        const Platform::LayoutElement* layout = _selfLayout.Get();
        _baseWidth = layout != nullptr ? layout->PreferredWidth() : 0.0F;
    }
    return *_baseWidth;
}

Platform::Task<> Circle::Transition(float width, Platform::Color color, Platform::Ease ease, float duration,
                                    Platform::CancellationToken token) {
    // Each tween starts from the current value, and a missing component simply adds none.
    std::vector<Platform::Task<>> tweens;
    if (const Platform::Ref<Platform::LayoutElement> layout = _selfLayout) {
        tweens.push_back(Platform::Tween::Create(layout->PreferredWidth(), width, duration)
                             .WithEase(ease)
                             .BindTo(*layout)
                             .Bind([layout](float value) { layout->SetPreferredWidth(value); })
                             .ToTask(token));
    }
    if (const Platform::Ref<Platform::Image> image = _circleImage) {
        tweens.push_back(Platform::Tween::Create(image->GetColor(), color, duration)
                             .WithEase(ease)
                             .BindTo(*image)
                             .Bind([image](Platform::Color color) { image->SetColor(color); })
                             .ToTask(token));
    }
    return Platform::WhenAll(std::move(tweens));
}

} // namespace Companion
