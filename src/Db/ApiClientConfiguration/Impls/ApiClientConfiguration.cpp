/*
 * Decides which API base addresses are accepted and keeps the configured one. ParseBaseUrl holds
 * the whole rule; FromJson runs it before storing a release address and BaseUrl runs it again on
 * each read. Schemes and hosts are compared in lower case.
 */
#include "Db/ApiClientConfiguration/Impls/ApiClientConfiguration.h"

#include "Db/ConfigJson.h"
#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <cctype>

namespace Companion {

namespace {

std::string Lowercase(std::string_view text) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF.
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return result;
}

// 127.x.y.z written as four decimal octets.
bool IsIpv4Loopback(std::string_view host) {
    int octets = 0;
    std::size_t start = 0;
    while (start <= host.size()) {
        // Without a further dot, find returns npos and min cuts it to the end of the text. The
        // next start is then past the end, which finishes the loop.
        const std::size_t end = std::min(host.find('.', start), host.size());
        const std::string_view part = host.substr(start, end - start);
        // Digits are checked before stoi, so it cannot throw, and three digits cannot overflow. An
        // empty part, as in "127..0.1" or after a trailing dot, is refused.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        const int value = std::stoi(std::string(part));
        if (value > 255 || (octets == 0 && value != 127)) {
            return false;
        }
        ++octets;
        start = end + 1;
    }
    // Short forms fail here: "127.1" has valid parts but only two of them.
    return octets == 4;
}

bool IsLoopbackHost(std::string_view host) {
    const std::string lower = Lowercase(host);
    // The IPv6 address is matched with and without the brackets it carries in a URL.
    return lower == "localhost" || lower == "[::1]" || lower == "::1" || IsIpv4Loopback(lower);
}

} // namespace

Platform::Uri ApiClientConfiguration::ParseBaseUrl(std::string_view text) {
    if (text.empty()) {
        throw Platform::FormatException("The API base URL is empty.");
    }
    Platform::Uri uri{std::string(text)};
    if (!uri.IsAbsolute() || uri.Host().empty()) {
        throw Platform::FormatException("The API base URL is not an absolute URL with a host.");
    }
    const std::string scheme = Lowercase(uri.Scheme());
    if (scheme == "https") {
        return uri;
    }
    const std::string host(uri.Host());
    // A comparison of the whole host, so "localhost.example.com" does not pass for a loopback
    // name.
    if (scheme == "http" && IsLoopbackHost(host)) {
        return uri;
    }
    throw Platform::FormatException("The API base URL must use https (http only on a loopback host: "
                                    "127.0.0.0/8, ::1, localhost); refused scheme '" +
                                    scheme + "' on host '" + host + "'.");
}

Platform::Uri ApiClientConfiguration::BaseUrl() const {
    return ParseBaseUrl(_releaseBaseUrl);
}

void ApiClientConfiguration::FromJson(const nlohmann::json& json) {
    // Works on copies so that a throw from reading or parsing leaves both members unchanged.
    std::string devBaseUrl = _devBaseUrl;
    std::string releaseBaseUrl = _releaseBaseUrl;
    ReadConfig(json, "DevBaseUrl", devBaseUrl);
    ReadConfig(json, "ReleaseBaseUrl", releaseBaseUrl);
    // Called only for its exception; the parsed value is dropped. The development address is
    // stored without this check.
    ParseBaseUrl(releaseBaseUrl);
    _devBaseUrl = std::move(devBaseUrl);
    _releaseBaseUrl = std::move(releaseBaseUrl);
}

} // namespace Companion
