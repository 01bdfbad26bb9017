#include "Platform/Media/FrameLuminance.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Platform {

namespace {

static_assert(sizeof(Color32) == 4);

// The tail of a row, and the whole row where no vector form exists.
void ConvertPixels(const Color32* source, std::uint8_t* target, std::size_t from, std::size_t count) {
    for (std::size_t x = from; x < count; ++x) {
        const Color32 pixel = source[x];
        target[x] = static_cast<std::uint8_t>((pixel.R + 2 * pixel.G + pixel.B) >> 2);
    }
}

#if defined(__x86_64__)
// Seen as 16-bit lanes a pixel is (R | G << 8, B | A << 8): the low bytes
// give R and B, the high bytes G and A, and multiply-adds by (1, 1) and by
// (2, 0) sum them per pixel into 32-bit lanes.

void ConvertSse2(const Color32* source, std::uint8_t* target, std::size_t count) {
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    const __m128i redBlueWeights = _mm_set1_epi32(0x00010001);
    const __m128i greenWeights = _mm_set1_epi32(0x00000002);
    const auto fourPixels = [&](const Color32* pixels) {
        const __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
        const __m128i redBlue = _mm_and_si128(value, lowBytes);
        const __m128i greenAlpha = _mm_srli_epi16(value, 8);
        const __m128i sum =
            _mm_add_epi32(_mm_madd_epi16(redBlue, redBlueWeights), _mm_madd_epi16(greenAlpha, greenWeights));
        return _mm_srli_epi32(sum, 2);
    };
    std::size_t x = 0;
    for (; x + 16 <= count; x += 16) {
        const __m128i first = _mm_packs_epi32(fourPixels(source + x), fourPixels(source + x + 4));
        const __m128i second = _mm_packs_epi32(fourPixels(source + x + 8), fourPixels(source + x + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_packus_epi16(first, second));
    }
    ConvertPixels(source, target, x, count);
}

__attribute__((target("avx2"))) inline __m256i EightLuminances(const Color32* pixels) {
    const __m256i value = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    // Bytes times (1, 2, 1, 0) summed in pairs give R + 2G and B; a
    // multiply-add by 1 sums the pairs per pixel.
    const __m256i pairs = _mm256_maddubs_epi16(value, _mm256_set1_epi32(0x00010201));
    const __m256i sum = _mm256_madd_epi16(pairs, _mm256_set1_epi16(1));
    return _mm256_srli_epi32(sum, 2);
}

__attribute__((target("avx2"))) void ConvertAvx2(const Color32* source, std::uint8_t* target,
                                                 std::size_t count) {
    // The packs work within 128-bit halves; this puts the 4-pixel groups
    // back in order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    std::size_t x = 0;
    for (; x + 32 <= count; x += 32) {
        const __m256i first =
            _mm256_packs_epi32(EightLuminances(source + x), EightLuminances(source + x + 8));
        const __m256i second =
            _mm256_packs_epi32(EightLuminances(source + x + 16), EightLuminances(source + x + 24));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(first, second), order);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x), bytes);
    }
    ConvertSse2(source + x, target + x, count - x);
}
#endif

using ConvertFunction = void (*)(const Color32*, std::uint8_t*, std::size_t);

ConvertFunction ChooseConvert() {
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx2") ? &ConvertAvx2 : &ConvertSse2;
#else
    return [](const Color32* source, std::uint8_t* target, std::size_t count) {
        ConvertPixels(source, target, 0, count);
    };
#endif
}

const ConvertFunction Convert = ChooseConvert();

} // namespace

void ConvertToLuminance(const Color32* source, std::uint8_t* target, std::size_t count) {
    Convert(source, target, count);
}

void ConvertFrameToLuminance(std::span<const Color32> pixels, int width, int height,
                             std::span<std::uint8_t> target) {
    const auto rowLength = static_cast<std::size_t>(width);
    for (int row = 0; row < height; ++row) {
        Convert(pixels.data() + static_cast<std::size_t>(height - 1 - row) * rowLength,
                target.data() + static_cast<std::size_t>(row) * rowLength, rowLength);
    }
}

} // namespace Platform
