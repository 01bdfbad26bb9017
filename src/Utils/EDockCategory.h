#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Companion {

// The dock's tab categories. The signed-in dock switches among Home,
// Bonuses, Chat and Casino, the demonstration dock among Home, Chat, Music
// and Tasks; None selects no tab (pages outside the tab set).
enum class EDockCategory : std::int32_t {
    None = 0,
    Home = 1,
    Bonuses = 2,
    Chat = 3,
    Casino = 4,
    Music = 5,
    Tasks = 6,
};

// The category's name; empty for a value outside the enumeration.
constexpr std::string_view NameOf(EDockCategory category) {
    switch (category) {
    case EDockCategory::None:
        return "None";
    case EDockCategory::Home:
        return "Home";
    case EDockCategory::Bonuses:
        return "Bonuses";
    case EDockCategory::Chat:
        return "Chat";
    case EDockCategory::Casino:
        return "Casino";
    case EDockCategory::Music:
        return "Music";
    case EDockCategory::Tasks:
        return "Tasks";
    }
    return {};
}

// The name, or the number for a value outside the enumeration (as messages
// show it).
inline std::string ToString(EDockCategory category) {
    const std::string_view name = NameOf(category);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(category)) : std::string(name);
}

} // namespace Companion
