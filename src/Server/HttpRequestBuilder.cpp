/*
 * Collects the parts of a request through chained setters and copies them into an HttpRequest on
 * Create. Setters that check their input do so before storing, so a throw leaves the builder as it
 * was. A new field must also be handled in CopyFrom, Create and Clear.
 */
#include "Server/HttpRequestBuilder.h"

#include "Platform/Core/Exceptions.h"

namespace Companion {

namespace {

void CheckEntry(const std::string& key, const std::string& value) {
    if (key.empty()) {
        throw Platform::ArgumentException("Cannot be null or empty", "key");
    }
    if (value.empty()) {
        throw Platform::ArgumentException("Cannot be null or empty", "value");
    }
}

} // namespace

HttpRequestBuilder& HttpRequestBuilder::SetMethod(HttpMethod method) {
    _method = method;
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::SetUrl(const std::optional<Platform::Uri>& url) {
    if (!url) {
        throw Platform::ArgumentNullException("url");
    }
    if (!url->IsAbsolute()) {
        throw Platform::ArgumentException("Must be absolute url", "url");
    }
    _url = url;
    return *this;
}

// Takes the text unchecked, unlike the Uri overload, which refuses absolute addresses.
HttpRequestBuilder& HttpRequestBuilder::SetPath(std::string path) {
    _path = std::move(path);
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::SetPath(const std::optional<Platform::Uri>& path) {
    if (!path) {
        _path.clear();
        return *this;
    }
    if (path->IsAbsolute()) {
        throw Platform::ArgumentException("Must be relative", "path");
    }
    _path = path->ToString();
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::SetParameter(std::string key, std::string value) {
    CheckEntry(key, value);
    _parameters.Set(std::move(key), std::move(value));
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::SetHeader(std::string key, std::string value) {
    CheckEntry(key, value);
    _headers.Set(std::move(key), std::move(value));
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::SetBody(std::string body) {
    _body = std::move(body);
    return *this;
}

// Copies the fields directly, without the setters' checks, so a request lacking a URL can be
// copied too.
HttpRequestBuilder& HttpRequestBuilder::CopyFrom(const HttpRequest& request) {
    _method = request.Method();
    _url = request.Url();
    _path = request.Path();
    _body = request.Body();
    _headers = request.Headers();
    _parameters = request.Parameters();
    return *this;
}

// Copies rather than moves, so the builder keeps its values and can create again. Completeness is
// not checked.
HttpRequest HttpRequestBuilder::Create() const {
    return HttpRequest(_method, _url, _path, _parameters, _headers, _body);
}

// HttpRequestBuilderPool runs this when a builder is given back; a field left out here would carry
// over into the next borrower's request.
void HttpRequestBuilder::Clear() {
    _method = HttpMethod::Get;
    _url.reset();
    _path.clear();
    _body.clear();
    _headers.Clear();
    _parameters.Clear();
}

} // namespace Companion
