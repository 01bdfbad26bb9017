#pragma once

// One HTTP exchange as the application describes it. Immutable once made;
// free to read from any thread.

#include "Platform/Net/Uri.h"
#include "Server/HttpMethod.h"
#include "Server/OrderedStringMap.h"

#include <optional>
#include <string>

namespace Companion {

class HttpRequest {
public:
    HttpRequest(HttpMethod method, std::optional<Platform::Uri> url, std::string path,
                OrderedStringMap parameters, OrderedStringMap headers, std::string body)
        : _method(method), _url(std::move(url)), _path(std::move(path)), _parameters(std::move(parameters)),
          _headers(std::move(headers)), _body(std::move(body)) {}

    HttpMethod Method() const { return _method; }
    // The base address the path is appended to, or the whole address.
    const std::optional<Platform::Uri>& Url() const { return _url; }
    const std::string& Path() const { return _path; }
    const OrderedStringMap& Parameters() const { return _parameters; }
    const OrderedStringMap& Headers() const { return _headers; }
    const std::string& Body() const { return _body; }

    // The text form for log lines, each line ending with a line break. The
    // URL is written without user information or query, parameter values
    // and the "Authorization" value are masked, and the body is given only
    // by its number of characters, so no credential reaches a log.
    std::string ToString() const;
    void AppendTo(std::string& text) const;

private:
    HttpMethod _method;
    std::optional<Platform::Uri> _url;
    std::string _path;
    OrderedStringMap _parameters;
    OrderedStringMap _headers;
    std::string _body;
};

// What stands for a hidden value in log text.
inline constexpr std::string_view MaskedValue = "***";

// The number of UTF-8 characters of `text` (continuation bytes not
// counted).
std::size_t CountCharacters(std::string_view text);

} // namespace Companion
