/*
 * Keeps the home window's motion values in memory between loading and use. FromJson or the setters
 * write the fields, and readers get copies through IMainWindowConfig, which offers no way to
 * change them.
 */
#pragma once

#include "Db/MainWindowConfig/IMainWindowConfig.h"

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Companion {

class MainWindowConfig : public IMainWindowConfig {
public:
    // Differs from the class name, so renaming the class must not change this string.
    static constexpr std::string_view AssetName = "MainWindow_Config";
    // Group labels of the authoring tool.
    static constexpr std::string_view Animations = "Animations";
    static constexpr std::string_view Tutorial = "Tutorial";

    float FeedPreloadIndent() const override { return _feedPreloadIndent; }
    void SetFeedPreloadIndent(float value) { _feedPreloadIndent = value; }
    glm::vec2 MoveRange() const override { return _moveRange; }
    // The pair is stored unchecked; the interface reads it as (minimum, maximum), so the caller
    // must pass the smaller number in x.
    void SetMoveRange(glm::vec2 value) { _moveRange = value; }
    glm::vec2 RotationRange() const override { return _rotationRange; }
    void SetRotationRange(glm::vec2 value) { _rotationRange = value; }
    glm::vec2 MotionDurationRange() const override { return _motionDurationRange; }
    void SetMotionDurationRange(glm::vec2 value) { _motionDurationRange = value; }
    float DelayBetweenMotions() const override { return _delayBetweenMotions; }
    void SetDelayBetweenMotions(float value) { _delayBetweenMotions = value; }
    Platform::Ease MoveEase() const override { return _moveEase; }
    void SetMoveEase(Platform::Ease value) { _moveEase = value; }
    MotionParameters ScrollMotionParameters() const override { return _scrollMotionParameters; }
    void SetScrollMotionParameters(MotionParameters value) { _scrollMotionParameters = value; }

    void FromJson(const nlohmann::json& json);

private:
    float _feedPreloadIndent = 0.1F;
    // Until loaded, minimum and maximum are both 0, a range that holds the single value 0.
    glm::vec2 _moveRange{0, 0};
    glm::vec2 _rotationRange{0, 0};
    // With (0, 0) an idle move has a duration of 0 seconds until real values arrive.
    glm::vec2 _motionDurationRange{0, 0};
    float _delayBetweenMotions = 0;
    Platform::Ease _moveEase = Platform::Ease::Linear;
    MotionParameters _scrollMotionParameters;
};

} // namespace Companion
