#pragma once

#include <string>

namespace Companion {

// One FAQ entry, authored with the scene. A plain value.
struct FAQInfo {
    std::string Header;
    std::string Content;

    bool operator==(const FAQInfo&) const = default;
};

} // namespace Companion
