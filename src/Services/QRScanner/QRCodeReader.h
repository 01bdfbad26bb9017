#pragma once

// The QR decoder: zxing-cpp's reader limited to the QR format, with the
// library's defaults otherwise. Any thread.

#include "Services/QRScanner/PixelLuminanceSource.h"

#include <ZXing/DecodeHints.h>
#include <string>

namespace Companion {

class QRCodeReader {
public:
    QRCodeReader();

    // The text of the QR code found in `source`, or "" when there is none
    // (or the bitmap is empty). The text is the user's secret: callers must
    // not log it.
    std::string Decode(const PixelLuminanceSource& source) const;

private:
    ZXing::DecodeHints _hints;
};

} // namespace Companion
