#pragma once

#include "Server/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Companion {

// The body of the sign-in: the scanned QR token and the push token (null when there is none). A plain record.
struct DeviceAuthSchema {
    std::optional<std::string> QRToken;
    std::optional<std::string> PushToken;

    bool operator==(const DeviceAuthSchema&) const = default;
};

inline void from_json(const nlohmann::json& json, DeviceAuthSchema& value) {
    JsonFields::Read(json, "qr_token", value.QRToken);
    JsonFields::Read(json, "firebase_token", value.PushToken);
}

template <class Json>
requires std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>
void to_json(Json& json, const DeviceAuthSchema& value) {
    json = Json::object();
    JsonFields::Write(json, "qr_token", value.QRToken);
    JsonFields::Write(json, "firebase_token", value.PushToken);
}

} // namespace Companion
