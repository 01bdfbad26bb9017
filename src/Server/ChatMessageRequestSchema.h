/*
 * Wraps the text of an outgoing chat message for Client::SendChatMessageAsync, which fills and
 * serialises it.
 */
#pragma once

#include "Server/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Companion {

// The body of a sent message. A plain record.
struct ChatMessageRequestSchema {
    // Travels under the key "text", not "message"; the member name and the JSON key differ, so
    // change them separately.
    std::optional<std::string> Message;

    bool operator==(const ChatMessageRequestSchema&) const = default;
};

inline void from_json(const nlohmann::json& json, ChatMessageRequestSchema& value) {
    JsonFields::Read(json, "text", value.Message);
}

template <class Json>
requires std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>
void to_json(Json& json, const ChatMessageRequestSchema& value) {
    json = Json::object();
    JsonFields::Write(json, "text", value.Message);
}

} // namespace Companion
