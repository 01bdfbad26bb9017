#pragma once

// The QR decoder: zxing-cpp's reader limited to the QR format, with the
// library's defaults otherwise. Any thread.

#include "Services/QRScanner/PixelLuminanceSource.h"

#include <ZXing/DecodeHints.h>
#include <cstdint>
#include <span>
#include <string>

namespace Companion {

class QRCodeReader {
public:
    QRCodeReader();

    // The text of the QR code found in `source`, or "" when there is none
    // (or the bitmap is empty). The text is the user's secret: callers must
    // not log it.
    std::string Decode(const PixelLuminanceSource& source) const;
    // The same over `luminances`, width × height bytes, row 0 at the top,
    // read in place.
    std::string Decode(std::span<const std::uint8_t> luminances, int width, int height) const;

    const ZXing::DecodeHints& Hints() const { return _hints; }

private:
    ZXing::DecodeHints _hints;
};

} // namespace Companion
