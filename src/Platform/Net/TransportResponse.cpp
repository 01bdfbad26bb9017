/*
 * Looks a header up in the raw text of a response by cutting that text into lines on each call;
 * nothing is parsed ahead or cached. The views it returns point into the response's Head, so they
 * last only while that string is alive and unchanged.
 */
#include "Platform/Net/TransportResponse.h"

#include <algorithm>
#include <cctype>

namespace Platform {

namespace {

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

std::optional<std::string_view> TransportResponse::FindHeader(std::string_view name) const {
    std::string_view rest = Head;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = TrimHeaderText(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        std::size_t colon = line.find(':');
        // A line without a colon, such as the blank one that ends a header block, is passed over.
        // Only the first colon splits: "Host: a:80" yields "a:80".
        if (colon != std::string_view::npos &&
            EqualsIgnoringCase(TrimHeaderText(line.substr(0, colon)), name)) {
            return TrimHeaderText(line.substr(colon + 1));
        }
    }
    return std::nullopt;
}

std::string_view TrimHeaderText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace Platform
