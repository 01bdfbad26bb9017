/*
 * Converts the sign-in reply from and to JSON. nlohmann::json finds both functions by
 * argument-dependent lookup, so they must stay in the namespace of SignInSchema, and they must
 * agree on the key names.
 */
#pragma once

#include "Server/JsonFields.h"
#include "Server/PartnersSchema.h"

#include <optional>
#include <string>
#include <vector>

namespace Companion {

// The answer to a sign-in. A plain record.
struct SignInSchema {
    // Server fails the sign-in when this or TokenType is absent or empty.
    std::optional<std::string> AccessToken;
    std::optional<std::string> TokenType;
    // Kept as text; Server does not read it and renews on a 401 instead.
    std::optional<std::string> ExpireAt;
    std::optional<std::string> PlayerName;
    PartnersSchema Partner;

    bool operator==(const SignInSchema&) const = default;
};

inline void from_json(const nlohmann::json& json, SignInSchema& value) {
    JsonFields::Read(json, "access_token", value.AccessToken);
    JsonFields::Read(json, "token_type", value.TokenType);
    JsonFields::Read(json, "expire_at", value.ExpireAt);
    JsonFields::Read(json, "player_name", value.PlayerName);
    JsonFields::ReadValue(json, "partner", value.Partner);
}

// The constraint admits both JSON types; ordered_json keeps the order of the writes below.
template <class Json>
requires std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>
void to_json(Json& json, const SignInSchema& value) {
    json = Json::object();
    JsonFields::Write(json, "access_token", value.AccessToken);
    JsonFields::Write(json, "token_type", value.TokenType);
    JsonFields::Write(json, "expire_at", value.ExpireAt);
    JsonFields::Write(json, "player_name", value.PlayerName);
    JsonFields::Write(json, "partner", value.Partner);
}

} // namespace Companion
