/*
 * Runs zxing-cpp over a luminance bitmap and returns the text of a QR code, with the empty string
 * for every kind of miss.
 */
#include "Services/QRScanner/QRCodeReader.h"

#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>

namespace Companion {

QRCodeReader::QRCodeReader() {
    _hints.setFormats(ZXing::BarcodeFormat::QRCode);
}

std::string QRCodeReader::Decode(const PixelLuminanceSource& source) const {
    return Decode(source.Matrix(), source.Width(), source.Height());
}

std::string QRCodeReader::Decode(std::span<const std::uint8_t> luminances, int width, int height) const {
    // Must come before the view is made: ImageView does not copy, so the reader would run past a
    // buffer that is too short.
    if (width <= 0 || height <= 0 ||
        luminances.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return {};
    }
    const ZXing::ImageView image(luminances.data(), width, height, ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(image, _hints);
    if (!result.isValid()) {
        return {};
    }
    return result.text();
}

} // namespace Companion
