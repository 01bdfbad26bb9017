#pragma once

// One entry of the demonstration music list. In JSON:
// {"Audio": "<clip path>", "Name": "...", "Author": "..."}.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace Companion {

struct Music {
    // The audio clip's path in the assets folder.
    std::string Audio;
    std::string Name;
    std::string Author;
    // Set by the music window when it shows the entry.
    std::function<void(const Music&)> TouchCallback;
};

inline void from_json(const nlohmann::json& json, Music& value) {
    value = Music{};
    if (auto found = json.find("Audio"); found != json.end()) {
        found->get_to(value.Audio);
    }
    if (auto found = json.find("Name"); found != json.end()) {
        found->get_to(value.Name);
    }
    if (auto found = json.find("Author"); found != json.end()) {
        found->get_to(value.Author);
    }
}

} // namespace Companion
