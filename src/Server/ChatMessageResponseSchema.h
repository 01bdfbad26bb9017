/*
 * Maps one chat message to and from JSON. The texts are optional and the ids are plain numbers,
 * and both directions use the same snake-case keys.
 */
#pragma once

#include "Server/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Companion {

// One chat message (history pages, a sent message's reply, each stream event). A plain record.
struct ChatMessageResponseSchema {
    // Kept as the text received; nothing here parses it or checks that it is a date.
    std::optional<std::string> CreatedAt;
    // The three ids have no empty state: a 0 cannot be told from an id that was never set, whereas
    // the optional texts can show that they are missing.
    int DeviceId = 0;
    int Id = 0;
    int ManagerId = 0;
    std::optional<std::string> MediaUrl;
    std::optional<std::string> MessageType;
    std::optional<std::string> Sender;
    std::optional<std::string> Text;

    bool operator==(const ChatMessageResponseSchema&) const = default;
};

// The key for MessageType is the shortened "msg_type"; the other keys are the member names in
// snake case.
inline void from_json(const nlohmann::json& json, ChatMessageResponseSchema& value) {
    JsonFields::Read(json, "created_at", value.CreatedAt);
    JsonFields::Read(json, "device_id", value.DeviceId);
    JsonFields::Read(json, "id", value.Id);
    JsonFields::Read(json, "manager_id", value.ManagerId);
    JsonFields::Read(json, "media_url", value.MediaUrl);
    JsonFields::Read(json, "msg_type", value.MessageType);
    JsonFields::Read(json, "sender", value.Sender);
    JsonFields::Read(json, "text", value.Text);
}

template <class Json>
requires std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>
void to_json(Json& json, const ChatMessageResponseSchema& value) {
    // Starting from a fresh object discards anything the target held before.
    json = Json::object();
    JsonFields::Write(json, "created_at", value.CreatedAt);
    JsonFields::Write(json, "device_id", value.DeviceId);
    JsonFields::Write(json, "id", value.Id);
    JsonFields::Write(json, "manager_id", value.ManagerId);
    JsonFields::Write(json, "media_url", value.MediaUrl);
    JsonFields::Write(json, "msg_type", value.MessageType);
    JsonFields::Write(json, "sender", value.Sender);
    JsonFields::Write(json, "text", value.Text);
}

} // namespace Companion
