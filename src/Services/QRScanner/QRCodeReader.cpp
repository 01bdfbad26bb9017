#include "Services/QRScanner/QRCodeReader.h"

#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>

namespace Companion {

QRCodeReader::QRCodeReader() {
    _hints.setFormats(ZXing::BarcodeFormat::QRCode);
}

std::string QRCodeReader::Decode(const PixelLuminanceSource& source) const {
    if (source.Width() == 0 || source.Height() == 0) {
        return {};
    }
    const ZXing::ImageView image(source.Matrix().data(), source.Width(), source.Height(),
                                 ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(image, _hints);
    if (!result.isValid()) {
        return {};
    }
    return result.text();
}

} // namespace Companion
