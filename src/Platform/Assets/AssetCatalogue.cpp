/*
 * Keeps every asset in one map from key to entry, with a variant telling the kinds apart.
 * Registration ends in Add, which enforces the key rules.
 */
#include "Platform/Assets/AssetCatalogue.h"

#include "Platform/Core/Exceptions.h"

namespace Platform {

AssetCatalogue::AssetCatalogue(std::filesystem::path assetsFolder) : _assetsFolder(std::move(assetsFolder)) {}

void AssetCatalogue::RegisterBuilder(std::string key, ObjectBuilder builder) {
    // Refused at registration, as an empty function would otherwise fail only when called.
    ThrowIfNull(builder, "builder");
    Add(std::move(key), std::move(builder));
}

void AssetCatalogue::RegisterScene(std::string key, SceneBuilder builder) {
    ThrowIfNull(builder, "builder");
    Add(std::move(key), std::move(builder));
}

const AssetCatalogue::Entry* AssetCatalogue::Find(std::string_view key) const {
    auto found = _entries.find(key);
    // The pointer stays valid while further keys are added, because map entries do not move.
    return found == _entries.end() ? nullptr : &found->second;
}

void AssetCatalogue::Add(std::string key, Entry entry) {
    if (key.empty()) {
        throw ArgumentException("Cannot be null or empty", "key");
    }
    // Checked first because emplace would silently keep the old entry.
    if (Contains(key)) {
        throw ArgumentException("An asset is already registered under the key '" + key + "'", "key");
    }
    _entries.emplace(std::move(key), std::move(entry));
}

} // namespace Platform
