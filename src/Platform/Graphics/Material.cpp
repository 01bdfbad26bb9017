/*
 * Stores shader properties in three separate maps, one per value type, through shared lookup
 * helpers. Each setter also advances the version counter, even when the value written equals the
 * old one.
 */
#include "Platform/Graphics/Material.h"

namespace Platform {

namespace {

// The maps compare with std::less<>, so a string_view is looked up directly and a std::string key
// is built only when the name is new.
template <class Map, class Value> void Store(Map& map, std::string_view name, Value value) {
    if (auto found = map.find(name); found != map.end()) {
        found->second = std::move(value);
    } else {
        map.emplace(std::string(name), std::move(value));
    }
}

template <class Map> auto Find(const Map& map, std::string_view name) -> typename Map::mapped_type {
    if (auto found = map.find(name); found != map.end()) {
        return found->second;
    }
    return {};
}

} // namespace

void Material::SetFloat(std::string_view name, float value) {
    Store(_floats, name, value);
    ++_version;
}

float Material::GetFloat(std::string_view name) const {
    return Find(_floats, name);
}

void Material::SetVector(std::string_view name, glm::vec4 value) {
    Store(_vectors, name, value);
    ++_version;
}

glm::vec4 Material::GetVector(std::string_view name) const {
    if (auto found = _vectors.find(name); found != _vectors.end()) {
        return found->second;
    }
    // Spelled out so the result does not depend on how glm default-constructs a vector.
    return glm::vec4(0.0f);
}

void Material::SetTexture(std::string_view name, TextureHandle texture) {
    Store(_textures, name, std::move(texture));
    ++_version;
}

TextureHandle Material::GetTexture(std::string_view name) const {
    return Find(_textures, name);
}

// Tells a stored zero from a missing property, which the getters cannot.
bool Material::HasProperty(std::string_view name) const {
    return _floats.contains(name) || _vectors.contains(name) || _textures.contains(name);
}

} // namespace Platform
