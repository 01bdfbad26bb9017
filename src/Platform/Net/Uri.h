#pragma once

// A URI reference split into its generic parts (scheme, authority, path,
// query, fragment) without decoding. A value type, free to use from any
// thread.

#include <string>
#include <string_view>

namespace Platform {

class Uri {
public:
    Uri() = default;
    // Never throws: any text is a reference; IsAbsolute tells whether it
    // names a scheme.
    explicit Uri(std::string text);

    // True when the text starts with a scheme ("https:").
    bool IsAbsolute() const { return !_scheme.empty(); }
    const std::string& ToString() const { return _text; }
    std::string_view Scheme() const { return _scheme; }
    // "user@host:port" as written; empty without an authority.
    std::string_view Authority() const;
    // The host without user information and port.
    std::string_view Host() const;
    std::string_view Path() const;
    // Without the leading '?'; empty when there is none.
    std::string_view Query() const;

    // Scheme, host, port and path only: no user information, query or
    // fragment, so the text may be written to a log.
    std::string ToLogString() const;

    bool operator==(const Uri& other) const { return _text == other._text; }

private:
    std::string _text;
    std::string _scheme;
    std::size_t _authorityStart = 0;
    std::size_t _authorityLength = 0;
    std::size_t _pathStart = 0;
    std::size_t _pathLength = 0;
    std::size_t _queryStart = 0;
    std::size_t _queryLength = 0;
};

} // namespace Platform
