/*
 * Carries one headset record between JSON and C++: from_json fills the struct and to_json writes
 * the same five keys, so a key changed in one must change in the other. The JSON library finds
 * both by argument-dependent lookup, so they must stay in the struct's namespace.
 */
#pragma once

#include "Server/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Companion {

// The headset as the server knows it (a value record). A plain record.
struct DeviceInfoSchema {
    int Id = 0;
    std::optional<std::string> SerialNumber;
    std::optional<std::string> PlayerId;
    std::optional<std::string> PlayerName;
    bool IsActivated = false;

    bool operator==(const DeviceInfoSchema&) const = default;
};

inline void from_json(const nlohmann::json& json, DeviceInfoSchema& value) {
    JsonFields::Read(json, "id", value.Id);
    JsonFields::Read(json, "serial_number", value.SerialNumber);
    JsonFields::Read(json, "player_id", value.PlayerId);
    JsonFields::Read(json, "player_name", value.PlayerName);
    JsonFields::Read(json, "is_activated", value.IsActivated);
}

// Accepts both JSON flavours; with ordered_json, which keeps insertion order, the sequence of
// writes decides the order of keys.
template <class Json>
requires std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>
void to_json(Json& json, const DeviceInfoSchema& value) {
    json = Json::object();
    JsonFields::Write(json, "id", value.Id);
    JsonFields::Write(json, "serial_number", value.SerialNumber);
    JsonFields::Write(json, "player_id", value.PlayerId);
    JsonFields::Write(json, "player_name", value.PlayerName);
    JsonFields::Write(json, "is_activated", value.IsActivated);
}

} // namespace Companion
