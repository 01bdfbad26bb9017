#pragma once

#include "Platform/Net/Uri.h"

#include <string_view>

namespace Companion {

// Whether a link from the server may be opened: an absolute http or https
// address.
inline bool IsWebLink(std::string_view url) {
    const Platform::Uri uri{std::string(url)};
    return uri.IsAbsolute() && (uri.Scheme() == "http" || uri.Scheme() == "https") && !uri.Host().empty();
}

} // namespace Companion
