#pragma once

#include "Platform/Assets/DataAsset.h"
#include "Platform/Core/TypeName.h"
#include "Platform/Scene/Instantiate.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

namespace Platform {

class Scene;

// Fills a freshly created scene with its root objects.
using SceneBuilder = std::function<void(Scene& scene)>;

// What exists under which key: object builders (a view's key is its class's
// short name), data assets (JSON files in the assets folder read over their
// defaults) and scenes. Filled once at start-up, before anything loads.
//
// Main thread only.
class AssetCatalogue {
public:
    // A data asset of type T loaded from its file on each load.
    struct DataAssetEntry {
        std::type_index type;
        std::string typeName;
        std::function<std::shared_ptr<const void>()> load;
    };
    using Entry = std::variant<ObjectBuilder, DataAssetEntry, SceneBuilder>;

    // `assetsFolder` holds the data assets' files, `<key>.json` each.
    explicit AssetCatalogue(std::filesystem::path assetsFolder);

    // Each Register throws ArgumentException naming "key" for an empty key or
    // one already registered (keys are unique across all kinds).
    void RegisterBuilder(std::string key, ObjectBuilder builder);
    // Registers the builder of the view class TView under its short name.
    template <class TView> void RegisterView(ObjectBuilder builder) {
        RegisterBuilder(std::string(TypeName<TView>()), std::move(builder));
    }
    // Registers the data asset T read from `<assets folder>/<key>.json`.
    template <DataAsset T> void RegisterDataAsset(std::string key) {
        auto load = [file = _assetsFolder / (key + ".json")]() -> std::shared_ptr<const void> {
            return std::make_shared<const T>(LoadDataAsset<T>(file));
        };
        Add(std::move(key), DataAssetEntry{typeid(T), std::string(TypeName<T>()), std::move(load)});
    }
    void RegisterScene(std::string key, SceneBuilder builder);

    bool Contains(std::string_view key) const { return _entries.find(key) != _entries.end(); }
    // Null when the key is not registered.
    const Entry* Find(std::string_view key) const;
    const std::filesystem::path& AssetsFolder() const { return _assetsFolder; }

private:
    void Add(std::string key, Entry entry);

    std::filesystem::path _assetsFolder;
    std::map<std::string, Entry, std::less<>> _entries;
};

} // namespace Platform
