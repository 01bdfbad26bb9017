/*
 * Keeps a texture's pixels in CPU memory and hands them to the renderer by level. Writes go
 * straight into level 0; Apply then advances the version and marks the smaller levels as pending,
 * and the first RenderPixels call for such a level builds the whole chain. Reinitialize and
 * Destroy replace the pixel storage, so spans obtained earlier must not be used after them.
 * Handles watch the texture weakly and check the destroyed flag on each access.
 */
#include "Platform/Graphics/Texture2D.h"

#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <string>

namespace Platform {

namespace {

void CheckSize(int width, int height) {
    if (width < 1) {
        throw ArgumentOutOfRangeException("width", "Texture width must be at least 1.");
    }
    if (height < 1) {
        throw ArgumentOutOfRangeException("height", "Texture height must be at least 1.");
    }
}

} // namespace

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, bool mipChain) {
    // Must come before the constructor, which casts the sizes to unsigned: a negative one would
    // become a huge pixel count.
    CheckSize(width, height);
    return std::shared_ptr<Texture2D>(new Texture2D(width, height, mipChain));
}

// The factors are widened before multiplying, since a product such as 65536 x 65536 does not fit
// in an int.
Texture2D::Texture2D(int width, int height, bool mipChain)
    : _width(width), _height(height), _mipChain(mipChain),
      _pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

// Counts level 0 plus one for each halving of the longer side, matching BuildMipChain: 5x3 goes to
// 2x1 and 1x1, so 3.
int Texture2D::MipmapCount() const {
    if (!_mipChain) {
        return 1;
    }
    int count = 1;
    for (int size = std::max(_width, _height); size > 1; size /= 2) {
        ++count;
    }
    return count;
}

void Texture2D::CheckAlive() const {
    if (_destroyed) {
        throw ObjectDisposedException("The texture has been destroyed.");
    }
}

void Texture2D::CheckReadable() const {
    // Checked first because Destroy also clears _readable; a destroyed texture then reports that
    // it is destroyed, not merely unreadable.
    CheckAlive();
    if (!_readable) {
        throw InvalidOperationException("The texture is not readable.");
    }
}

std::span<Color32> Texture2D::GetPixelData() {
    CheckReadable();
    return _pixels;
}

std::span<const Color32> Texture2D::GetPixelData() const {
    CheckReadable();
    return _pixels;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    CheckReadable();
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                   static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    CheckReadable();
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    // Rows are stored one after another: in a texture 4 wide, (1, 2) is element 2 * 4 + 1 = 9.
    _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] =
        color;
}

void Texture2D::SetPixels(std::span<const Color32> pixels) {
    CheckReadable();
    if (pixels.size() != _pixels.size()) {
        throw ArgumentException("The pixel count " + std::to_string(pixels.size()) + " does not match the " +
                                    std::to_string(_width) + "x" + std::to_string(_height) + " texture.",
                                "pixels");
    }
    std::copy(pixels.begin(), pixels.end(), _pixels.begin());
}

// Makes the texture readable again, even after an Apply that ended CPU access. The version stays
// as it was until the next Apply.
void Texture2D::Reinitialize(int width, int height) {
    CheckAlive();
    CheckSize(width, height);
    _width = width;
    _height = height;
    _pixels = decltype(_pixels)(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Levels of the old size must go; with none left or pending, the next Apply schedules a new
    // chain even when updateMipmaps is false.
    _mips.clear();
    _mipsPending = false;
    _readable = true;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    CheckAlive();
    // The smaller levels are built when first read: the renderer draws
    // level 0, and a picture's chain costs the main thread milliseconds.
    if (_mipChain && (updateMipmaps || (_mips.empty() && !_mipsPending))) {
        // With updateMipmaps false this is reached only when no levels exist or are pending;
        // otherwise the existing ones stay as they are.
        _mips.clear();
        _mipsPending = true;
    }
    // Only CPU access ends. The pixels stay in memory, since RenderPixels and the deferred mip
    // build still read them.
    if (makeNoLongerReadable) {
        _readable = false;
    }
    ++_version;
}

// Const because RenderPixels calls it while reading; it changes only the mutable mip members. Each
// level is averaged from the one before it, down to 1x1.
void Texture2D::BuildMipChain() const {
    _mips.clear();
    _mipsPending = false;
    std::span<const Color32> source = _pixels;
    int width = _width;
    int height = _height;
    while (width > 1 || height > 1) {
        // The shorter side stays at 1 while the longer one keeps halving: 8x2, 4x1, 2x1, 1x1.
        const int nextWidth = std::max(1, width / 2);
        const int nextHeight = std::max(1, height / 2);
        std::vector<Color32> level(static_cast<std::size_t>(nextWidth) *
                                   static_cast<std::size_t>(nextHeight));
        for (int y = 0; y < nextHeight; ++y) {
            for (int x = 0; x < nextWidth; ++x) {
                // A box filter over the (up to) four source pixels.
                int sum[4] = {0, 0, 0, 0};
                int count = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        // When a side is already 1, the second sample would fall outside, so the
                        // edge pixel is read twice and the count still reaches four.
                        const int sx = std::min(x * 2 + dx, width - 1);
                        const int sy = std::min(y * 2 + dy, height - 1);
                        const Color32& pixel = source[static_cast<std::size_t>(sy) * width + sx];
                        sum[0] += pixel.R;
                        sum[1] += pixel.G;
                        sum[2] += pixel.B;
                        sum[3] += pixel.A;
                        ++count;
                    }
                }
                // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4
                // = 3.
                level[static_cast<std::size_t>(y) * nextWidth + x] = {
                    static_cast<std::uint8_t>((sum[0] + count / 2) / count),
                    static_cast<std::uint8_t>((sum[1] + count / 2) / count),
                    static_cast<std::uint8_t>((sum[2] + count / 2) / count),
                    static_cast<std::uint8_t>((sum[3] + count / 2) / count)};
            }
        }
        _mips.push_back(std::move(level));
        // Must point at the stored copy, because the local vector has just been moved from.
        source = _mips.back();
        width = nextWidth;
        height = nextHeight;
    }
}

std::span<const Color32> Texture2D::RenderPixels(int level) const {
    CheckAlive();
    // Level 0 needs no mip chain, so reading it never triggers the pending build; negative levels
    // read as 0 too.
    if (level <= 0) {
        return _pixels;
    }
    if (_mipsPending) {
        BuildMipChain();
    }
    if (static_cast<std::size_t>(level) > _mips.size()) {
        throw ArgumentOutOfRangeException("level",
                                          "The texture has no mip level " + std::to_string(level) + ".");
    }
    // _mips starts at level 1, hence the offset. Without a mip chain it is empty and the check
    // above throws for every level over 0.
    return _mips[static_cast<std::size_t>(level) - 1];
}

void Texture2D::Destroy() {
    _destroyed = true;
    _readable = false;
    // Swapping with an empty temporary releases the memory at once, while clear() would keep the
    // capacity.
    decltype(_pixels)().swap(_pixels);
    std::vector<std::vector<Color32>>().swap(_mips);
    _mipsPending = false;
}

Texture2D* TextureHandle::Get() const {
    // Main thread only, so the raw pointer stays good while the caller uses
    // it within the frame; the owner cannot free it concurrently.
    if (const auto texture = _texture.lock(); texture != nullptr && !texture->IsDestroyed()) {
        return texture.get();
    }
    return nullptr;
}

// Unlike Get, the result shares ownership and keeps the object alive, but a later Destroy still
// frees its pixels.
std::shared_ptr<Texture2D> TextureHandle::Lock() const {
    auto texture = _texture.lock();
    if (texture != nullptr && texture->IsDestroyed()) {
        return nullptr;
    }
    return texture;
}

Texture2D* TextureHandle::operator->() const {
    Texture2D* texture = Get();
    if (texture == nullptr) {
        throw NullReferenceException("The texture has been destroyed or was never set.");
    }
    return texture;
}

} // namespace Platform
