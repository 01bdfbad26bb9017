#pragma once

// A bag of named shader properties (floats, 4D vectors, textures) the
// renderer hands to the shader named by the material. Shared by every
// graphic that uses it: hold it by shared pointer. Main thread only.

#include "Platform/Graphics/Texture2D.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <string_view>

namespace Platform {

class Material {
public:
    explicit Material(std::string shaderName = {}) : _shaderName(std::move(shaderName)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& ShaderName() const { return _shaderName; }

    // A missing property reads as zero / none, as shaders see it.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, glm::vec4 value);
    glm::vec4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, TextureHandle texture);
    TextureHandle GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // Changes on every write, so the renderer can tell a material changed.
    std::uint64_t Version() const { return _version; }

private:
    std::string _shaderName;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, glm::vec4, std::less<>> _vectors;
    std::map<std::string, TextureHandle, std::less<>> _textures;
    std::uint64_t _version = 0;
};

} // namespace Platform
