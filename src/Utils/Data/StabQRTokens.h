#pragma once

// The demonstration tokens kept under the preference "StabQRs", stored as
// {"Tokens": [...]}.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Companion {

struct StabQRTokens {
    std::vector<std::string> Tokens;

    bool operator==(const StabQRTokens&) const = default;
};

inline void to_json(nlohmann::json& json, const StabQRTokens& value) {
    json = {{"Tokens", value.Tokens}};
}

// Throws nlohmann::json::exception when "Tokens" is missing or not an array
// of strings; the caller keeps what it had.
inline void from_json(const nlohmann::json& json, StabQRTokens& value) {
    json.at("Tokens").get_to(value.Tokens);
}

} // namespace Companion
