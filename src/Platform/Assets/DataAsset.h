#pragma once

#include "Platform/Log/Debug.h"

#include <concepts>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Platform {

// A data asset type: a default-constructed T holds its specified defaults,
// and FromJson merges an authored JSON document over them, leaving members
// the document lacks untouched. FromJson may throw on a member of the wrong
// type; the loader then keeps the defaults.
template <class T>
concept DataAsset = std::default_initializable<T> && std::movable<T> &&
    requires(T& asset, const nlohmann::json& json) {
    asset.FromJson(json);
};

// For FromJson: sets `field` from the member `name` of `object` when there is
// one; throws nlohmann's type error when its type does not fit.
template <class Field> void ReadOver(const nlohmann::json& object, std::string_view name, Field& field) {
    if (!object.is_object()) {
        return;
    }
    if (auto found = object.find(name); found != object.end()) {
        field = found->template get<Field>();
    }
}

// Reads `file` over T's defaults. A missing file gives the defaults quietly
// (nothing was authored); unparsable JSON or a document FromJson refuses is
// logged as an error on the engine log and gives the defaults, never a half
// merged asset. Any thread (logging is thread-safe).
template <DataAsset T> T LoadDataAsset(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return T();
    }
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        Debug::LogError("Data asset " + file.string() + " is not valid JSON; using its defaults");
        return T();
    }
    T asset;
    try {
        asset.FromJson(document);
    } catch (const std::exception& error) {
        Debug::LogError("Data asset " + file.string() + " was refused (" + error.what() +
                        "); using its defaults");
        return T();
    }
    return asset;
}

} // namespace Platform
