#pragma once

// Builds a request address from a base URI: path segments appended with
// exactly one '/' between them, query parameters in the order given, names
// and values percent-encoded (RFC 3986 unreserved characters kept). Any
// thread.

#include "Platform/Net/Uri.h"

#include <string>
#include <string_view>

namespace Platform {

class UriBuilder {
public:
    explicit UriBuilder(const Uri& base);

    // Appends `path` after the current path: trailing '/' of the current
    // path and leading '/' of `path` are dropped, one '/' joins them.
    // Characters that may not stand in a path are percent-encoded. An empty
    // `path` changes nothing.
    UriBuilder& AppendPath(std::string_view path);
    // Adds "name=value" after any query already present, joined by '&'.
    UriBuilder& AppendQueryParameter(std::string_view name, std::string_view value);

    std::string ToString() const;
    Uri ToUri() const { return Uri(ToString()); }

    // Every byte outside A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex).
    static std::string PercentEncode(std::string_view text);

private:
    std::string _prefix;
    std::string _path;
    std::string _query;
    std::string _fragment;
};

} // namespace Platform
