/*
 * Computes pixel buffers from coordinates, channel and seed, and encodes them to byte strings
 * through the decoder's own PNG encoder or stb's writers. The pixels depend on the arguments
 * alone, so a test can call PatternPixels again to get the exact source of an encoded picture.
 */
#pragma once

// Generated pictures for the image tests: a pattern that differs in every
// row and column, and its PNG and JPEG forms.

#include "Images/ImageDecoder.h"
#include "Images/ImageInfo.h"

#include <cstdint>
#include <stb_image_write.h>
#include <string>
#include <vector>

namespace Testing {

inline std::vector<std::uint8_t> PatternPixels(int width, int height, int channels = 4, int seed = 0) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                     static_cast<std::size_t>(channels));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int channel = 0; channel < channels; ++channel) {
                // The mask wraps the sum into a byte. For x = 4, y = 4, channel 1 and seed 0 it is
                // 28 + 52 + 61 + 0 + (16 >> 3) = 143.
                const auto value = (x * 7 + y * 13 + channel * 61 + seed * 29 + ((x * y) >> 3)) & 0xFF;
                pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                           static_cast<std::size_t>(channels) +
                       static_cast<std::size_t>(channel)] = static_cast<std::uint8_t>(value);
            }
        }
    }
    return pixels;
}

inline Companion::ImageInfo PatternImage(int width, int height, int seed = 0) {
    return Companion::ImageInfo(width, height, PatternPixels(width, height, 4, seed));
}

// This goes through the encoder under test; StbPngBytes gives PNG data that does not depend on it.
inline std::string PngBytes(const Companion::ImageInfo& image) {
    std::vector<std::uint8_t> encoded = Companion::ImageDecoder::EncodePng(image);
    return std::string(encoded.begin(), encoded.end());
}

// stb may hand over its output in several pieces, so the data is appended. The context must point
// to a std::string.
inline void AppendToString(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// stb's own PNG writer, for sources with 1 to 4 channels.
inline std::string StbPngBytes(int width, int height, int channels) {
    std::vector<std::uint8_t> pixels = PatternPixels(width, height, channels);
    std::string encoded;
    // The last argument is the row stride in bytes; PatternPixels leaves no padding between rows.
    stbi_write_png_to_func(&AppendToString, &encoded, width, height, channels, pixels.data(),
                           width * channels);
    return encoded;
}

inline std::string JpegBytes(int width, int height, int channels = 3, int quality = 90) {
    std::vector<std::uint8_t> pixels = PatternPixels(width, height, channels);
    std::string encoded;
    stbi_write_jpg_to_func(&AppendToString, &encoded, width, height, channels, pixels.data(), quality);
    return encoded;
}

} // namespace Testing
