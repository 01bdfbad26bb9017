#pragma once

// Camera frames for the scanner's tests, drawn with zxing-cpp's writer.

#include "Platform/Media/CameraFrame.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <algorithm>
#include <cstddef>
#include <string>

namespace Companion::QRScannerTests {

inline Platform::CameraFrame BlankFrame(int width, int height) {
    return Platform::CameraFrame{width, height,
                                 std::vector<Platform::Color32>(static_cast<std::size_t>(width * height))};
}

// A white frame with `text` drawn as a barcode of `format` in its middle,
// rows bottom first as a camera gives them.
inline Platform::CameraFrame CodeFrame(const std::string& text, int width, int height,
                                       ZXing::BarcodeFormat format = ZXing::BarcodeFormat::QRCode) {
    const int side = std::min(width, height) * 3 / 4;
    const ZXing::BitMatrix code = ZXing::MultiFormatWriter(format).setMargin(4).encode(text, side, side);
    Platform::CameraFrame frame = BlankFrame(width, height);
    const int left = (width - code.width()) / 2;
    const int top = (height - code.height()) / 2;
    for (int y = 0; y < code.height(); ++y) {
        for (int x = 0; x < code.width(); ++x) {
            if (code.get(x, y)) {
                const int row = height - 1 - (top + y);
                frame.Pixels[static_cast<std::size_t>(row * width + left + x)] =
                    Platform::Color32{0, 0, 0, 255};
            }
        }
    }
    return frame;
}

} // namespace Companion::QRScannerTests
