#pragma once

// A 2D texture of 8-bit RGBA pixels, bottom row first, so UV (0, 0) is the
// first pixel and meshes (y up) map onto it unflipped. Whoever creates one
// owns it through the shared pointer Create returns; everyone else keeps a
// TextureHandle. Destroy frees the pixels at once and turns every handle
// invalid, whoever still holds the owning pointer. Main thread only.

#include "Platform/Graphics/Color.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace Platform {

enum class TextureFormat { RGBA32 };

enum class FilterMode { Point, Bilinear, Trilinear };

namespace Detail {

// Memory for a texture's pixels, zeroed by calloc (transparent black):
// fresh pages from the system are zero already, so a new picture's memory
// is not written twice. Elements made without a value are left as zeroed.
template <class T> struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U> ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) {
        void* memory = std::calloc(count, sizeof(T));
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }
    template <class U> void construct(U*) noexcept {}
    template <class U, class... Args> void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
    template <class U> bool operator==(const ZeroedAllocator<U>&) const noexcept { return true; }
};

} // namespace Detail

class Texture2D {
public:
    // A texture of `width` × `height` transparent black pixels; with
    // `mipChain` Apply also builds the smaller levels. Throws
    // ArgumentOutOfRangeException for a size below 1.
    static std::shared_ptr<Texture2D> Create(int width, int height, bool mipChain = false);

    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return TextureFormat::RGBA32; }
    // 1 without a mip chain.
    int MipmapCount() const;
    FilterMode GetFilterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode mode) { _filterMode = mode; }
    // False after Apply(…, makeNoLongerReadable = true): the pixels are then
    // only for drawing and every CPU access throws.
    bool IsReadable() const { return _readable; }
    bool IsDestroyed() const { return _destroyed; }

    // The pixels of level 0 for reading and writing in place; call Apply to
    // publish the changes. Throws when destroyed or not readable.
    std::span<Color32> GetPixelData();
    std::span<const Color32> GetPixelData() const;
    // Coordinates outside the texture are clamped when reading and ignored
    // when writing.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // Replaces every pixel of level 0; throws ArgumentException when the
    // count is not width × height.
    void SetPixels(std::span<const Color32> pixels);
    // Changes the size (all pixels transparent black); an image loader uses
    // it before filling the texture.
    void Reinitialize(int width, int height);

    // Publishes the pixels to the renderer (bumps Version) and rebuilds the
    // smaller levels when asked (from the pixels as they are when a level is
    // first read); with `makeNoLongerReadable` the CPU access ends here.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

    // For the renderer: the applied pixels of `level` and a counter that
    // changes on every Apply. Throws when destroyed.
    std::span<const Color32> RenderPixels(int level = 0) const;
    std::uint64_t Version() const { return _version; }

    // Frees the pixels; afterwards handles read as none and every access
    // throws ObjectDisposedException. Safe to call twice.
    void Destroy();

private:
    Texture2D(int width, int height, bool mipChain);
    void CheckAlive() const;
    void CheckReadable() const;
    void BuildMipChain() const;

    int _width;
    int _height;
    bool _mipChain;
    bool _readable = true;
    bool _destroyed = false;
    FilterMode _filterMode = FilterMode::Bilinear;
    std::uint64_t _version = 0;
    std::vector<Color32, Detail::ZeroedAllocator<Color32>> _pixels;
    // Levels 1 and up, built on first read after an Apply that asked for them.
    mutable std::vector<std::vector<Color32>> _mips;
    mutable bool _mipsPending = false;
};

// A non-owning handle to a texture: reads as none once the texture is
// destroyed or freed, and never dangles. Main thread only.
class TextureHandle {
public:
    TextureHandle() = default;
    TextureHandle(std::nullptr_t) {}
    TextureHandle(const std::shared_ptr<Texture2D>& texture) : _texture(texture) {}

    // The texture, or null once destroyed or freed.
    Texture2D* Get() const;
    std::shared_ptr<Texture2D> Lock() const;
    // Throws NullReferenceException when the handle reads as none.
    Texture2D* operator->() const;
    Texture2D& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const TextureHandle& left, std::nullptr_t) { return left.Get() == nullptr; }
    friend bool operator==(const TextureHandle& left, const TextureHandle& right) {
        return left.Get() == right.Get();
    }

private:
    std::weak_ptr<Texture2D> _texture;
};

} // namespace Platform
