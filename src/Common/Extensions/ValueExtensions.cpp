/*
 * Stateless helpers that do not call one another: a status-to-label switch, a link check that
 * looks only at the text, and a checked downcast of a scene reference.
 */
#include "Common/Extensions/ValueExtensions.h"

#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <cctype>

namespace Companion {

std::string_view EnumExtension::ToStringExtension(ENetworkStatus networkStatus) {
    switch (networkStatus) {
    case ENetworkStatus::Online:
        return "Онлайн";
    case ENetworkStatus::Offline:
        return "Оффлайн";
    default:
        throw Platform::InvalidEnumArgumentException();
    }
}

bool LinkExtension::IsWebLink(std::string_view url) {
    const auto startsWith = [url](std::string_view prefix) {
        // The length test must come first, since this form of std::equal would read past the end
        // of a shorter url. Only the url's side is lowered, so prefixes must be given in
        // lowercase.
        return url.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(), [](char expected, char actual) {
                   return expected == std::tolower(static_cast<unsigned char>(actual));
               });
    };
    std::size_t hostStart = 0;
    if (startsWith("https://")) {
        hostStart = 8;
    } else if (startsWith("http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#') {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char character) {
        const auto code = static_cast<unsigned char>(character);
        return code <= 0x20 || code == 0x7F;
    });
}

Platform::Ref<Platform::RectTransform>
TransformExtension::AsRectTransform(Platform::Ref<Platform::Transform> transform) {
    Platform::Transform* target = transform.Get();
    if (target == nullptr) {
        throw Platform::ArgumentNullException("transform");
    }
    return Platform::Ref<Platform::RectTransform>(dynamic_cast<Platform::RectTransform*>(target));
}

} // namespace Companion
