/*
 * Holds one promo code and maps it to and from JSON. The two free functions sit in the record's
 * namespace, where nlohmann::json finds them by argument-dependent lookup, so lists of bonuses
 * convert as well. A key changed in one of them must be changed in the other.
 */
#pragma once

#include "Platform/Core/DateTime.h"
#include "Server/JsonFields.h"

#include <optional>
#include <string>

namespace Companion {

// One promo code. A plain record.
struct BonusSchema {
    int Id = 0;
    std::optional<std::string> Title;
    std::optional<std::string> Code;
    std::optional<std::string> Description;
    std::optional<std::string> Type;
    std::optional<std::string> Brand;
    std::optional<std::string> ActivationURL;
    std::optional<std::string> RulesURL;
    std::optional<std::string> ImageURL;
    // Both dates stay as text, so writing a record back does not reformat them, and a bad date
    // shows up only when it is parsed.
    std::optional<std::string> CreatedAt;
    std::optional<std::string> ExpiredAt;

    // CreatedAt and ExpiredAt parsed as ISO 8601 on every call, keeping the
    // kind the text states (UTC for "Z", local for an offset, unspecified
    // without either). Throw FormatException for a missing or unreadable
    // text.
    Platform::DateTime CreatedAtDateTime() const;
    Platform::DateTime ExpiredAtDateTime() const;

    // Dates compare as text: "2024-01-01T00:00:00Z" and "2024-01-01T00:00:00+00:00" name the same
    // instant but make two records unequal.
    bool operator==(const BonusSchema&) const = default;
};

inline void from_json(const nlohmann::json& json, BonusSchema& value) {
    JsonFields::Read(json, "id", value.Id);
    JsonFields::Read(json, "title", value.Title);
    JsonFields::Read(json, "code", value.Code);
    JsonFields::Read(json, "description", value.Description);
    JsonFields::Read(json, "type", value.Type);
    JsonFields::Read(json, "brand", value.Brand);
    JsonFields::Read(json, "activation_url", value.ActivationURL);
    JsonFields::Read(json, "rules_url", value.RulesURL);
    JsonFields::Read(json, "img_url", value.ImageURL);
    JsonFields::Read(json, "created_at", value.CreatedAt);
    JsonFields::Read(json, "expired_at", value.ExpiredAt);
}

// Serves both JSON flavours. With ordered_json the keys come out in the order of the writes below;
// plain json sorts them by name.
template <class Json>
requires std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>
void to_json(Json& json, const BonusSchema& value) {
    // Replaces whatever `json` held before, so no earlier keys survive.
    json = Json::object();
    JsonFields::Write(json, "id", value.Id);
    JsonFields::Write(json, "title", value.Title);
    JsonFields::Write(json, "code", value.Code);
    JsonFields::Write(json, "description", value.Description);
    JsonFields::Write(json, "type", value.Type);
    JsonFields::Write(json, "brand", value.Brand);
    JsonFields::Write(json, "activation_url", value.ActivationURL);
    JsonFields::Write(json, "rules_url", value.RulesURL);
    JsonFields::Write(json, "img_url", value.ImageURL);
    JsonFields::Write(json, "created_at", value.CreatedAt);
    JsonFields::Write(json, "expired_at", value.ExpiredAt);
}

} // namespace Companion
