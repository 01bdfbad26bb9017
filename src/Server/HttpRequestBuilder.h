#pragma once

// A reusable, mutable maker of HttpRequest. Borrowed from the application's
// HttpRequestBuilderPool for one request and given back (cleared) when the
// call ends; belongs to the one caller that borrowed it. Every setter
// returns the builder so calls chain.

#include "Server/HttpRequest.h"

#include <optional>
#include <string>

namespace Companion {

class HttpRequestBuilder {
public:
    HttpRequestBuilder& SetMethod(HttpMethod method);
    // Throws ArgumentNullException ("url") when absent and
    // ArgumentException "Must be absolute url" ("url") when relative.
    HttpRequestBuilder& SetUrl(const std::optional<Platform::Uri>& url);
    HttpRequestBuilder& SetPath(std::string path);
    // Absent: empty path; relative: its text. Throws ArgumentException
    // "Must be relative" ("path") when absolute.
    HttpRequestBuilder& SetPath(const std::optional<Platform::Uri>& path);
    // Add or replace one entry. Throw ArgumentException "Cannot be null or
    // empty" naming "key" for an empty key, else naming "value" for an
    // empty value.
    HttpRequestBuilder& SetParameter(std::string key, std::string value);
    HttpRequestBuilder& SetHeader(std::string key, std::string value);
    HttpRequestBuilder& SetBody(std::string body);
    // Takes method, URL, path and body of `request`; both maps are emptied
    // and refilled from it.
    HttpRequestBuilder& CopyFrom(const HttpRequest& request);

    // A request of the current values; later changes to the builder do not
    // reach it.
    HttpRequest Create() const;
    // Back to Get, no URL, empty path, body and maps.
    void Clear();

private:
    OrderedStringMap _headers;
    OrderedStringMap _parameters;
    HttpMethod _method = HttpMethod::Get;
    std::optional<Platform::Uri> _url;
    std::string _path;
    std::string _body;
};

} // namespace Companion
