#pragma once

#include "Common/Extensions/MotionParameters.h"
#include "Platform/Tween/Ease.h"

#include <glm/vec2.hpp>

namespace Companion {

// The home window's idle card motion and features pager. Read-only. Every
// range is (minimum, maximum), both included.
class IMainWindowConfig {
public:
    virtual ~IMainWindowConfig() = default;

    // Not read at run time.
    virtual float FeedPreloadIndent() const = 0;
    // Local units of the random horizontal offset of one idle move.
    virtual glm::vec2 MoveRange() const = 0;
    // Degrees of the random turn about the viewing axis.
    virtual glm::vec2 RotationRange() const = 0;
    // Seconds of one idle move and of the move back.
    virtual glm::vec2 MotionDurationRange() const = 0;
    // Seconds between two idle moves.
    virtual float DelayBetweenMotions() const = 0;
    virtual Platform::Ease MoveEase() const = 0;
    virtual MotionParameters ScrollMotionParameters() const = 0;
};

} // namespace Companion
