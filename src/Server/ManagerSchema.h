/*
 * Carries one JSON record between the API's text and C++: JsonText reaches from_json and to_json
 * through nlohmann's argument-dependent lookup, and both pass their members through JsonFields.
 */
#pragma once

#include "Server/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Companion {

// The support manager. A plain record.
struct ManagerSchema {
    // A default record has Id 0 and no strings, which is also what reading {} gives.
    int Id = 0;
    std::optional<std::string> Username;
    std::optional<std::string> Fullname;
    std::optional<std::string> ThumbnailUrl;
    std::optional<std::string> OnlineTime;
    bool IsOnline = false;

    bool operator==(const ManagerSchema&) const = default;
};

inline void from_json(const nlohmann::json& json, ManagerSchema& value) {
    JsonFields::Read(json, "id", value.Id);
    JsonFields::Read(json, "username", value.Username);
    JsonFields::Read(json, "fullname", value.Fullname);
    JsonFields::Read(json, "thumbnail_url", value.ThumbnailUrl);
    JsonFields::Read(json, "online_time", value.OnlineTime);
    JsonFields::Read(json, "is_online", value.IsOnline);
}

// Only the two nlohmann types match: ordered_json, used by JsonText::Write, keeps the order below,
// while json sorts members by name.
template <class Json>
requires std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>
void to_json(Json& json, const ManagerSchema& value) {
    json = Json::object();
    JsonFields::Write(json, "id", value.Id);
    JsonFields::Write(json, "username", value.Username);
    JsonFields::Write(json, "fullname", value.Fullname);
    JsonFields::Write(json, "thumbnail_url", value.ThumbnailUrl);
    JsonFields::Write(json, "online_time", value.OnlineTime);
    JsonFields::Write(json, "is_online", value.IsOnline);
}

} // namespace Companion
