#pragma once

// A hint arrow that rises and fades in, rests, and sinks back, over and
// over until its token is cancelled. Main thread only.

#include "Common/Extensions/MotionParameters.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Image.h"

#include <glm/vec2.hpp>

namespace Companion {

class ArrowView : public Platform::Component {
public:
    // Runs until `token` is cancelled: a cancellation seen between two
    // rounds ends the task normally, one during a wait or a move ends it
    // as cancelled with the arrow left where it was. Ends too when the
    // arrow's image is destroyed. The caller need not await it.
    Platform::Task<> AnimateArrow(Platform::CancellationToken token);

    // Authoring: the image, its opacity at rest (x) and raised (y), how far
    // it rises, the rest between moves in seconds, and each move's motion.
    void SetArrowImage(Platform::Image* image) { _arrowImage = image; }
    void SetArrowOpacity(glm::vec2 opacity) { _arrowOpacity = opacity; }
    void SetArrowOffset(float offset) { _arrowOffset = offset; }
    void SetArrowDelay(float seconds) { _arrowDelay = seconds; }
    void SetArrowParameters(MotionParameters parameters) { _arrowParameters = parameters; }

protected:
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Ref<Platform::Image> _arrowImage;
    glm::vec2 _arrowOpacity{0.0F, 1.0F};
    float _arrowOffset = 0;
    float _arrowDelay = 0;
    MotionParameters _arrowParameters;
};

} // namespace Companion
