/*
 * Holds the QR scanner's two settings, written by FromJson or the setters and read as copies
 * through IScanParameters.
 */
#pragma once

#include "Db/ParametersAsset.h"
#include "Db/ScanParameters/IScanParameters.h"

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Companion {

class ScanParameters : public ParametersAsset, public IScanParameters {
public:
    static constexpr std::string_view AssetName = "ScanParameters";

    glm::ivec2 MaxCameraResolution() const override { return _maxCameraResolution; }
    void SetMaxCameraResolution(glm::ivec2 value) { _maxCameraResolution = value; }
    float ScanDelay() const override { return _scanDelay; }
    // Seconds; zero and negative values are stored as they come.
    void SetScanDelay(float value) { _scanDelay = value; }

    void FromJson(const nlohmann::json& json);

private:
    // The bound is 0 by 0 until a load or the setter supplies a real one.
    glm::ivec2 _maxCameraResolution{0, 0};
    // One decoding attempt a second unless changed.
    float _scanDelay = 1.0F;
};

} // namespace Companion
