#pragma once

#include "Application/IStabQRConfig.h"

#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <utility>

namespace Companion {

// Both tokens are empty until the asset's file sets them.
class StabQRConfig : public IStabQRConfig {
public:
    static constexpr std::string_view AssetName = "StabQR_Config";

    const std::string& QRStabTokenFirst() const override { return _qrStabTokenFirst; }
    void SetQRStabTokenFirst(std::string value) { _qrStabTokenFirst = std::move(value); }
    const std::string& QRStabTokenSecond() const override { return _qrStabTokenSecond; }
    void SetQRStabTokenSecond(std::string value) { _qrStabTokenSecond = std::move(value); }

    // Reads the members the document has over the current values; a member
    // that is not a string throws nlohmann's type error.
    void FromJson(const nlohmann::json& json);

private:
    std::string _qrStabTokenFirst;
    std::string _qrStabTokenSecond;
};

} // namespace Companion
