/*
 * Holds the chat's paging, keyboard and polling values, with defaults that apply when no
 * configuration file sets them. Code that takes IChatParameters can only read; the setters and
 * FromJson belong to the concrete class.
 */
#pragma once

#include "Db/ChatParameters/IChatParameters.h"
#include "Db/ParametersAsset.h"

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Companion {

class ChatParameters : public ParametersAsset, public IChatParameters {
public:
    static constexpr std::string_view AssetName = "ChatParameters";

    int PreLoadDifference() const override { return _preLoadDifference; }
    void SetPreLoadDifference(int value) { _preLoadDifference = value; }
    int SnapOffset() const override { return _snapOffset; }
    void SetSnapOffset(int value) { _snapOffset = value; }
    float KeyboardTopPadding() const override { return _keyboardTopPadding; }
    void SetKeyboardTopPadding(float value) { _keyboardTopPadding = value; }
    float ManagerStatusRequestDelayMinutes() const override { return _managerStatusRequestDelayMinutes; }
    void SetManagerStatusRequestDelayMinutes(float value) { _managerStatusRequestDelayMinutes = value; }

    void FromJson(const nlohmann::json& json);

private:
    // At 0 the older page loads only once the very first message is visible; a value of 3 would
    // start at index 3.
    int _preLoadDifference = 0;
    int _snapOffset = 1;
    float _keyboardTopPadding = 12.5F;
    // In minutes, so the default asks for the status every 300 seconds.
    float _managerStatusRequestDelayMinutes = 5;
};

} // namespace Companion
