#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Companion {

// One decoded image: 8-bit RGBA pixels, row after row, top row first. A
// read-only value; copies share the pixels, so it is cheap to hand between
// threads and awaiters. Free to use from any thread.
class ImageInfo {
public:
    // Width and height below 1 become 1; `data` is kept as given (the
    // decoder always gives width × height × 4 bytes; ToTexture checks).
    ImageInfo(int width, int height, std::vector<std::uint8_t> data)
        : _width(width < 1 ? 1 : width), _height(height < 1 ? 1 : height),
          _data(std::make_shared<const std::vector<std::uint8_t>>(std::move(data))) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::span<const std::uint8_t> Data() const { return *_data; }

private:
    int _width;
    int _height;
    std::shared_ptr<const std::vector<std::uint8_t>> _data;
};

} // namespace Companion
