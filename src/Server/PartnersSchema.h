/*
 * Reads and writes one JSON object as a record; both functions go through JsonFields, so the
 * members follow its rules for absent and null values.
 */
#pragma once

#include "Server/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Companion {

// The player's partner casino (a value record). A plain record.
struct PartnersSchema {
    int Id = 0;
    std::optional<std::string> Name;
    std::optional<std::string> Url;
    std::optional<std::string> LogoUrl;
    std::optional<std::string> TextLogoUrl;
    std::optional<std::string> Color;

    bool operator==(const PartnersSchema&) const = default;
};

inline void from_json(const nlohmann::json& json, PartnersSchema& value) {
    // {"id":null} throws here, while {"name":null} just clears Name; without an "id" the Id held
    // before the call stays, 0 for a new record.
    JsonFields::Read(json, "id", value.Id);
    JsonFields::Read(json, "name", value.Name);
    JsonFields::Read(json, "url", value.Url);
    JsonFields::Read(json, "logo_url", value.LogoUrl);
    JsonFields::Read(json, "text_logo_url", value.TextLogoUrl);
    JsonFields::Read(json, "color", value.Color);
}

template <class Json>
requires std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>
void to_json(Json& json, const PartnersSchema& value) {
    // Replaces whatever json held, so the result has just the six members below.
    json = Json::object();
    JsonFields::Write(json, "id", value.Id);
    JsonFields::Write(json, "name", value.Name);
    JsonFields::Write(json, "url", value.Url);
    JsonFields::Write(json, "logo_url", value.LogoUrl);
    JsonFields::Write(json, "text_logo_url", value.TextLogoUrl);
    JsonFields::Write(json, "color", value.Color);
}

} // namespace Companion
