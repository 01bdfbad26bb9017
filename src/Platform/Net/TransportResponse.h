#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The answer to one exchange (of the last response when redirects were
// followed). A plain value.
struct TransportResponse {
    int StatusCode = 0;
    // The status line's text after the code ("Not Found"); empty when the
    // server sent none (HTTP/2).
    std::string ReasonPhrase;
    // The header lines as received ("Name: value", each ended by its line
    // break), the status line left out; read them with FindHeader.
    std::string Head;
    // The body bytes; empty for streamed exchanges.
    std::string Body;

    // The first header of that name, compared without regard to case.
    std::optional<std::string_view> FindHeader(std::string_view name) const;
};

// A header line or value without the spaces and tabs around it, and without
// the line break a header callback hands over.
std::string_view TrimHeaderText(std::string_view text);

} // namespace Platform
