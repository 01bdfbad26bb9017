#pragma once

// A button for content inside the root scroll view: it swallows its click
// when the press moved more than _moveDeltaMax screen pixels, or when the
// press came while the root scroll moved faster than _velocityMax (the tap
// only stopped a fling). The press is seen before the scroll's own press
// handler stops the motion, so the speed read is the one the finger met.
// Main thread only.

#include "Platform/Container/IInjectable.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "UI/Common/FastScrollRect.h"
#include "UI/Common/ScrollRectProvider.h"

#include <glm/vec2.hpp>
#include <memory>

namespace Companion {

class DraggableButton : public Platform::Button, public Platform::IInjectable {
public:
    void Inject(Platform::IObjectResolver& resolver) override;
    // Keeps the provider's current scroll view; a later replacement in the
    // provider does not reach this button.
    void Construct(std::shared_ptr<ScrollRectProvider> scrollRectProvider);

    void SetMoveDeltaMax(float pixels) { _moveDeltaMax = pixels; }
    void SetVelocityMax(float velocity) { _velocityMax = velocity; }

    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerClick(Platform::PointerEventData& eventData) override;

private:
    float _moveDeltaMax = 5;
    float _velocityMax = 10;
    Platform::Ref<FastScrollRect> _parentScrollRect;
    glm::vec2 _pressPosition{0.0f};
    double _velocityAtPress = 0;
};

} // namespace Companion
