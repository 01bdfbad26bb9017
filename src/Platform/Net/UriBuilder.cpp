/*
 * Takes a base URI apart into prefix, path, query and fragment, lets the path and the query grow,
 * and joins the four again. Scheme and authority travel untouched in the prefix, and the fragment
 * stays last however many parameters are added. Text from the base is not encoded again; only
 * appended text is.
 */
#include "Platform/Net/UriBuilder.h"

#include <cctype>

namespace Platform {

namespace {

bool IsUnreserved(unsigned char character) {
    return std::isalnum(character) != 0 || character == '-' || character == '.' || character == '_' ||
           character == '~';
}

bool IsAllowedInPath(unsigned char character) {
    // '%' is let through so that escapes already in a path survive: "a%20b" stays as it is, while
    // PercentEncode turns its '%' into "%25".
    static constexpr std::string_view Allowed = "/:@!$&'()*+,;=%";
    return IsUnreserved(character) || Allowed.find(static_cast<char>(character)) != std::string_view::npos;
}

void AppendEscaped(std::string& target, unsigned char character) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    target.push_back('%');
    target.push_back(Hex[character >> 4]);
    target.push_back(Hex[character & 0x0F]);
}

} // namespace

UriBuilder::UriBuilder(const Uri& base) {
    std::string_view text = base.ToString();
    std::string_view path = base.Path();
    // This works because Path is a view into the very string ToString returns a reference to, so
    // the pointer difference is the path's offset.
    std::size_t pathStart = static_cast<std::size_t>(path.data() - text.data());
    _prefix.assign(text.substr(0, pathStart));
    _path.assign(path);
    _query.assign(base.Query());
    std::size_t hash = text.find('#');
    if (hash != std::string_view::npos) {
        _fragment.assign(text.substr(hash));
    }
}

UriBuilder& UriBuilder::AppendPath(std::string_view path) {
    if (path.empty()) {
        return *this;
    }
    while (!_path.empty() && _path.back() == '/') {
        _path.pop_back();
    }
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    _path.push_back('/');
    for (char character : path) {
        auto byte = static_cast<unsigned char>(character);
        if (IsAllowedInPath(byte)) {
            _path.push_back(character);
        } else {
            AppendEscaped(_path, byte);
        }
    }
    return *this;
}

UriBuilder& UriBuilder::AppendQueryParameter(std::string_view name, std::string_view value) {
    if (!_query.empty()) {
        _query.push_back('&');
    }
    _query.append(PercentEncode(name)).append("=").append(PercentEncode(value));
    return *this;
}

std::string UriBuilder::ToString() const {
    std::string result = _prefix;
    result.append(_path);
    // The query is stored without its '?', the fragment with its '#', hence the uneven joining.
    if (!_query.empty()) {
        result.append("?").append(_query);
    }
    result.append(_fragment);
    return result;
}

std::string UriBuilder::PercentEncode(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char character : text) {
        auto byte = static_cast<unsigned char>(character);
        if (IsUnreserved(byte)) {
            result.push_back(character);
        } else {
            AppendEscaped(result, byte);
        }
    }
    return result;
}

} // namespace Platform
