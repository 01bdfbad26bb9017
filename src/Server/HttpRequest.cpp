/*
 * Produces the log text of a request, hiding values that could carry secrets, along with the
 * helpers for method names and character counts. ToString is AppendTo on an empty string; AppendTo
 * lets a caller add the request to text it has already begun.
 */
#include "Server/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace Companion {

namespace {

// Header names ignore case, so "AUTHORIZATION" matches too. Sizes are compared first, which keeps
// std::equal inside the constant.
bool IsAuthorization(std::string_view name) {
    static constexpr std::string_view Authorization = "authorization";
    return name.size() == Authorization.size() &&
           std::equal(name.begin(), name.end(), Authorization.begin(), [](char left, char right) {
               return std::tolower(static_cast<unsigned char>(left)) == right;
           });
}

} // namespace

std::string_view ToString(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get:
        return "Get";
    case HttpMethod::Post:
        return "Post";
    case HttpMethod::Put:
        return "Put";
    }
    // The returned view points into this per-thread buffer, so it holds only until the next
    // unknown value is converted on the same thread.
    static thread_local std::string other;
    other = std::to_string(static_cast<std::int32_t>(method));
    return other;
}

std::size_t CountCharacters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char character) {
        // UTF-8 continuation bytes have 10 as their top bits; "é" is two bytes but counts as one.
        return (static_cast<unsigned char>(character) & 0xC0) != 0x80;
    }));
}

void HttpRequest::AppendTo(std::string& text) const {
    text.append("Method: ").append(Companion::ToString(_method)).append("\n");
    text.append("URL: ");
    if (_url) {
        text.append(_url->ToLogString());
    }
    text.append("\n");
    // Wrapped in a Uri to get the same log form as the URL.
    text.append("Path: ").append(Platform::Uri(_path).ToLogString()).append("\n");
    if (!_parameters.Empty()) {
        text.append("Parameters: \n");
        for (const auto& [name, value] : _parameters) {
            text.append("\t").append(name).append(" = ").append(MaskedValue).append("\n");
        }
    }
    if (!_headers.Empty()) {
        text.append("Headers: \n");
        for (const auto& [name, value] : _headers) {
            text.append("\t").append(name).append(" = ");
            text.append(IsAuthorization(name) ? std::string_view(MaskedValue) : std::string_view(value));
            text.append("\n");
        }
    }
    text.append("Body: ").append(std::to_string(CountCharacters(_body))).append("\n");
}

std::string HttpRequest::ToString() const {
    std::string text;
    AppendTo(text);
    return text;
}

} // namespace Companion
