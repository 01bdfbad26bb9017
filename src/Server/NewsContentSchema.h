/*
 * Maps one JSON object to a record and back through JsonFields, with the keys spelled the same in
 * from_json and to_json so that a written record reads back equal.
 */
#pragma once

#include "Server/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Companion {

// One news page. A plain record.
struct NewsContentSchema {
    int Id = 0;
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    std::optional<std::string> ImageUrl;
    std::optional<std::string> CreatedAt;
    std::optional<std::string> Content;
    std::optional<std::string> Type;
    std::optional<std::string> PromoCode;

    // Compares member by member; an absent Title and an empty one are different.
    bool operator==(const NewsContentSchema&) const = default;
};

inline void from_json(const nlohmann::json& json, NewsContentSchema& value) {
    JsonFields::Read(json, "id", value.Id);
    JsonFields::Read(json, "title", value.Title);
    JsonFields::Read(json, "description", value.Description);
    JsonFields::Read(json, "image_url", value.ImageUrl);
    JsonFields::Read(json, "created_at", value.CreatedAt);
    // The key differs from the field name: {"text":"Hi"} fills Content, and a "content" key is
    // ignored.
    JsonFields::Read(json, "text", value.Content);
    JsonFields::Read(json, "type", value.Type);
    JsonFields::Read(json, "promo_code", value.PromoCode);
}

template <class Json>
requires std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>
void to_json(Json& json, const NewsContentSchema& value) {
    json = Json::object();
    JsonFields::Write(json, "id", value.Id);
    // A missing title is written as "title":null, not left out, and reads back as no value.
    JsonFields::Write(json, "title", value.Title);
    JsonFields::Write(json, "description", value.Description);
    JsonFields::Write(json, "image_url", value.ImageUrl);
    JsonFields::Write(json, "created_at", value.CreatedAt);
    JsonFields::Write(json, "text", value.Content);
    JsonFields::Write(json, "type", value.Type);
    JsonFields::Write(json, "promo_code", value.PromoCode);
}

} // namespace Companion
