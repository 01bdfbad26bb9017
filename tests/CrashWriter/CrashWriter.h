#pragma once

// What the crash writer stores, so that the tests can tell a whole value
// from a torn one.

#include "Images/ImageInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace CrashWriting {

// The settings payload of one generation: its length and letters follow the
// generation, so a mix of two generations never passes for either.
inline std::string SettingsPayload(int generation) {
    const std::size_t length = 2000 + static_cast<std::size_t>(generation % 7) * 1500;
    std::string payload(length, static_cast<char>('a' + generation % 26));
    payload += std::to_string(generation);
    return payload;
}

inline std::string ImageKey(int index) {
    return "https://images.example/" + std::to_string(index) + ".png";
}

// A picture of its own for each index, large enough that writing its PNG
// takes a while.
inline Companion::ImageInfo EntryImage(int index) {
    constexpr int Size = 96;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Size) * Size * 4);
    std::uint32_t state = 2166136261U ^ static_cast<std::uint32_t>(index);
    for (std::uint8_t& value : pixels) {
        state = state * 16777619U + 1013904223U;
        value = static_cast<std::uint8_t>(state >> 24);
    }
    return Companion::ImageInfo(Size, Size, std::move(pixels));
}

} // namespace CrashWriting
