#pragma once

#include "Server/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Companion {

// The number of unread chat messages (a value record). A plain record.
struct UnreadCountSchema {
    int Count = 0;

    bool operator==(const UnreadCountSchema&) const = default;
};

inline void from_json(const nlohmann::json& json, UnreadCountSchema& value) {
    JsonFields::Read(json, "unread_count", value.Count);
}

template <class Json>
requires std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>
void to_json(Json& json, const UnreadCountSchema& value) {
    json = Json::object();
    JsonFields::Write(json, "unread_count", value.Count);
}

} // namespace Companion
