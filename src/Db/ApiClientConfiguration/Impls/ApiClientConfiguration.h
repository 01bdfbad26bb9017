#pragma once

// The API server's base URL is a deployment setting: the shipped value is a
// placeholder, and the user sets "ReleaseBaseUrl" in
// `<config folder>/ApiClient_Config.json`. Only https is accepted, except
// http on a loopback host (127.0.0.0/8, ::1, localhost) for development and
// tests, so tokens never travel in the clear.

#include "Db/ApiClientConfiguration/IApiClientConfiguration.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Companion {

class ApiClientConfiguration : public IApiClientConfiguration {
public:
    static constexpr std::string_view AssetName = "ApiClient_Config";
    static constexpr std::string_view PlaceholderBaseUrl = "https://api.example.invalid";

    // Parses `_releaseBaseUrl`; the development URL is never used.
    Platform::Uri BaseUrl() const override;

    // "DevBaseUrl" and "ReleaseBaseUrl". A release URL the rule refuses
    // throws FormatException, so the loader keeps the previous value.
    void FromJson(const nlohmann::json& json);

    // The URL as a base address, or FormatException saying why it is refused.
    // The message names the scheme and host only, never the rest of the text.
    static Platform::Uri ParseBaseUrl(std::string_view text);

private:
    std::string _devBaseUrl = "https://dev-api.example.invalid";
    std::string _releaseBaseUrl = std::string(PlaceholderBaseUrl);
};

} // namespace Companion
