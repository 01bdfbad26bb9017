/*
 * Carries the id of the last message read, which Client::ReadMessageAsync serialises as the
 * request body under "last_msg_id".
 */
#pragma once

#include "Server/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Companion {

// The body of mark-as-read. A plain record.
struct ChatMarkReadSchema {
    int LastMessageId = 0;

    bool operator==(const ChatMarkReadSchema&) const = default;
};

inline void from_json(const nlohmann::json& json, ChatMarkReadSchema& value) {
    JsonFields::Read(json, "last_msg_id", value.LastMessageId);
}

// The constraint limits this overload to nlohmann's two standard JSON types, sorted and
// insertion-ordered.
template <class Json>
requires std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>
void to_json(Json& json, const ChatMarkReadSchema& value) {
    json = Json::object();
    JsonFields::Write(json, "last_msg_id", value.LastMessageId);
}

} // namespace Companion
