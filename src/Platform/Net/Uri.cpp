/*
 * Splits a URI reference once, in the constructor, into offsets and lengths over the stored text,
 * and cuts the parts out as views on demand. Offsets are stored rather than views, so a copied or
 * moved Uri still refers to its own text. The views handed out last only while that Uri is alive
 * and unchanged.
 */
#include "Platform/Net/Uri.h"

#include <cctype>

namespace Platform {

namespace {

bool IsSchemeCharacter(char character) {
    return std::isalnum(static_cast<unsigned char>(character)) != 0 || character == '+' || character == '-' ||
           character == '.';
}

} // namespace

Uri::Uri(std::string text) : _text(std::move(text)) {
    std::string_view view = _text;
    std::size_t position = 0;
    std::size_t colon = view.find(':');
    if (colon != std::string_view::npos && colon > 0 &&
        std::isalpha(static_cast<unsigned char>(view[0])) != 0) {
        bool valid = true;
        for (std::size_t index = 0; index < colon; ++index) {
            valid = valid && IsSchemeCharacter(view[index]);
        }
        // A colon after the first '/', '?' or '#' belongs to a later part: "a/b:c" has no scheme
        // and is all path.
        std::size_t firstDelimiter = view.find_first_of("/?#");
        if (valid && (firstDelimiter == std::string_view::npos || colon < firstDelimiter)) {
            _scheme.assign(view.substr(0, colon));
            position = colon + 1;
        }
    }
    if (view.substr(position, 2) == "//") {
        _authorityStart = position + 2;
        std::size_t end = view.find_first_of("/?#", _authorityStart);
        end = end == std::string_view::npos ? view.size() : end;
        _authorityLength = end - _authorityStart;
        position = end;
    }
    std::size_t pathEnd = view.find_first_of("?#", position);
    pathEnd = pathEnd == std::string_view::npos ? view.size() : pathEnd;
    _pathStart = position;
    _pathLength = pathEnd - position;
    position = pathEnd;
    if (position < view.size() && view[position] == '?') {
        std::size_t queryEnd = view.find('#', position);
        queryEnd = queryEnd == std::string_view::npos ? view.size() : queryEnd;
        _queryStart = position + 1;
        _queryLength = queryEnd - _queryStart;
    }
}

std::string_view Uri::Authority() const {
    return std::string_view(_text).substr(_authorityStart, _authorityLength);
}

std::string_view Uri::Host() const {
    std::string_view authority = Authority();
    std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // An IPv6 literal has colons of its own, so it is cut at its bracket instead: "[::1]:80" gives
    // "[::1]", brackets kept.
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        return close == std::string_view::npos ? authority : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

std::string_view Uri::Path() const {
    return std::string_view(_text).substr(_pathStart, _pathLength);
}

std::string_view Uri::Query() const {
    return std::string_view(_text).substr(_queryStart, _queryLength);
}

std::string Uri::ToLogString() const {
    std::string result;
    if (IsAbsolute()) {
        result.append(_scheme).append(":");
    }
    if (_authorityLength > 0 || _authorityStart > 0) {
        std::string_view authority = Authority();
        std::size_t at = authority.rfind('@');
        if (at != std::string_view::npos) {
            authority.remove_prefix(at + 1);
        }
        result.append("//").append(authority);
    }
    result.append(Path());
    return result;
}

} // namespace Platform
