#include "Services/QRScanner/PixelLuminanceSource.h"

#include "Platform/Core/Exceptions.h"

#include <cstddef>
#include <cstring>
#include <string>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Companion {

namespace {

static_assert(sizeof(Platform::Color32) == 4);

std::size_t Area(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// The tail of a row, and the whole row where no vector form exists.
void ConvertPixels(const Platform::Color32* source, std::uint8_t* target, std::size_t from,
                   std::size_t width) {
    for (std::size_t x = from; x < width; ++x) {
        const Platform::Color32 pixel = source[x];
        target[x] = static_cast<std::uint8_t>((pixel.R + 2 * pixel.G + pixel.B) >> 2);
    }
}

#if defined(__x86_64__)
// Seen as 16-bit lanes a pixel is (R | G << 8, B | A << 8): the low bytes
// give R and B, the high bytes G and A, and multiply-adds by (1, 1) and by
// (2, 0) sum them per pixel into 32-bit lanes.

void ConvertRowSse2(const Platform::Color32* source, std::uint8_t* target, std::size_t width) {
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    const __m128i redBlueWeights = _mm_set1_epi32(0x00010001);
    const __m128i greenWeights = _mm_set1_epi32(0x00000002);
    const auto fourPixels = [&](const Platform::Color32* pixels) {
        const __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
        const __m128i redBlue = _mm_and_si128(value, lowBytes);
        const __m128i greenAlpha = _mm_srli_epi16(value, 8);
        const __m128i sum =
            _mm_add_epi32(_mm_madd_epi16(redBlue, redBlueWeights), _mm_madd_epi16(greenAlpha, greenWeights));
        return _mm_srli_epi32(sum, 2);
    };
    std::size_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m128i first = _mm_packs_epi32(fourPixels(source + x), fourPixels(source + x + 4));
        const __m128i second = _mm_packs_epi32(fourPixels(source + x + 8), fourPixels(source + x + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_packus_epi16(first, second));
    }
    ConvertPixels(source, target, x, width);
}

__attribute__((target("avx2"))) inline __m256i EightLuminances(const Platform::Color32* pixels) {
    const __m256i value = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    // Bytes times (1, 2, 1, 0) summed in pairs give R + 2G and B; a
    // multiply-add by 1 sums the pairs per pixel.
    const __m256i pairs = _mm256_maddubs_epi16(value, _mm256_set1_epi32(0x00010201));
    const __m256i sum = _mm256_madd_epi16(pairs, _mm256_set1_epi16(1));
    return _mm256_srli_epi32(sum, 2);
}

__attribute__((target("avx2"))) void ConvertRowAvx2(const Platform::Color32* source, std::uint8_t* target,
                                                    std::size_t width) {
    // The packs work within 128-bit halves; this puts the 4-pixel groups
    // back in order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    std::size_t x = 0;
    for (; x + 32 <= width; x += 32) {
        const __m256i first =
            _mm256_packs_epi32(EightLuminances(source + x), EightLuminances(source + x + 8));
        const __m256i second =
            _mm256_packs_epi32(EightLuminances(source + x + 16), EightLuminances(source + x + 24));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(first, second), order);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x), bytes);
    }
    ConvertRowSse2(source + x, target + x, width - x);
}
#endif

using ConvertRowFunction = void (*)(const Platform::Color32*, std::uint8_t*, std::size_t);

// One row: target[x] = (R + 2G + B) >> 2 of source[x], in the widest form
// the processor offers.
ConvertRowFunction ChooseConvertRow() {
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx2") ? &ConvertRowAvx2 : &ConvertRowSse2;
#else
    return [](const Platform::Color32* source, std::uint8_t* target, std::size_t width) {
        ConvertPixels(source, target, 0, width);
    };
#endif
}

const ConvertRowFunction ConvertRow = ChooseConvertRow();

} // namespace

PixelLuminanceSource::PixelLuminanceSource(int width, int height) : _width(width), _height(height) {
    if (width < 0) {
        throw Platform::ArgumentOutOfRangeException("width", std::to_string(width), "The width is negative.");
    }
    if (height < 0) {
        throw Platform::ArgumentOutOfRangeException("height", std::to_string(height),
                                                    "The height is negative.");
    }
    _luminances.resize(Area(width, height));
}

PixelLuminanceSource::PixelLuminanceSource(std::span<const Platform::Color32> pixels, int width, int height)
    : PixelLuminanceSource(width, height) {
    SetPixels(pixels);
}

void PixelLuminanceSource::SetPixels(std::span<const Platform::Color32> pixels) {
    if (pixels.size() < Area(_width, _height)) {
        throw Platform::ArgumentException("The frame holds fewer pixels than the bitmap.", "pixels");
    }
    const std::size_t width = static_cast<std::size_t>(_width);
    for (int row = 0; row < _height; ++row) {
        const Platform::Color32* source = pixels.data() + static_cast<std::size_t>(_height - 1 - row) * width;
        ConvertRow(source, _luminances.data() + static_cast<std::size_t>(row) * width, width);
    }
}

std::span<const std::uint8_t> PixelLuminanceSource::Row(int y) const {
    if (y < 0 || y >= _height) {
        throw Platform::ArgumentOutOfRangeException("y", std::to_string(y), "The row is outside the bitmap.");
    }
    return std::span<const std::uint8_t>(_luminances)
        .subspan(static_cast<std::size_t>(y) * _width, static_cast<std::size_t>(_width));
}

} // namespace Companion
