/*
 * Maps a page of chat history to and from JSON, converting each message through the functions of
 * its own schema.
 */
#pragma once

#include "Server/ChatMessageResponseSchema.h"
#include "Server/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Companion {

// One page of chat history, newest first; no NextCursor: no older page. A plain record.
struct ChatMessagePaginationSchema {
    std::vector<ChatMessageResponseSchema> Messages;
    // To load the next older page, pass this to Client::GetChatHistoryAsync as `cursor`; stop when
    // it has no value, since a call without a cursor starts again at the first page.
    std::optional<int> NextCursor;

    bool operator==(const ChatMessagePaginationSchema&) const = default;
};

inline void from_json(const nlohmann::json& json, ChatMessagePaginationSchema& value) {
    JsonFields::ReadArray(json, "items", value.Messages);
    JsonFields::Read(json, "next_cursor", value.NextCursor);
}

template <class Json>
requires std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>
void to_json(Json& json, const ChatMessagePaginationSchema& value) {
    json = Json::object();
    JsonFields::Write(json, "items", value.Messages);
    JsonFields::Write(json, "next_cursor", value.NextCursor);
}

} // namespace Companion
