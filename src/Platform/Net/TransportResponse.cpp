#include "Platform/Net/TransportResponse.h"

#include <algorithm>
#include <cctype>

namespace Platform {

std::optional<std::string_view> TransportResponse::FindHeader(std::string_view name) const {
    for (const auto& [headerName, value] : Headers) {
        if (std::equal(headerName.begin(), headerName.end(), name.begin(), name.end(),
                       [](char left, char right) {
                           return std::tolower(static_cast<unsigned char>(left)) ==
                                  std::tolower(static_cast<unsigned char>(right));
                       })) {
            return std::string_view(value);
        }
    }
    return std::nullopt;
}

} // namespace Platform
