/*
 * Keeps the tutorial lengths and delay, with defaults that hold until a document or a setter
 * replaces them.
 */
#pragma once

#include "Db/TutorialConfig/ITutorialConfig.h"

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Companion {

class TutorialConfig : public ITutorialConfig {
public:
    // The asset's name carries an underscore that the class name lacks, so the two are not
    // interchangeable.
    static constexpr std::string_view AssetName = "Tutorial_Config";

    int MaxDockTutorialSteps() const override { return _maxDockTutorialSteps; }
    void SetMaxDockTutorialSteps(int value) { _maxDockTutorialSteps = value; }
    int MaxTutorialSteps() const override { return _maxTutorialSteps; }
    void SetMaxTutorialSteps(int value) { _maxTutorialSteps = value; }
    float DelayAfterDockTutorial() const override { return _delayAfterDockTutorial; }
    void SetDelayAfterDockTutorial(float value) { _delayAfterDockTutorial = value; }

    // Reads the members the document has over the current values.
    void FromJson(const nlohmann::json& json);

private:
    int _maxDockTutorialSteps = 0;
    // Steps count from 1, so the default gives steps 1 to 6, with 6 as the last.
    int _maxTutorialSteps = 6;
    float _delayAfterDockTutorial = 0.6F;
};

} // namespace Companion
