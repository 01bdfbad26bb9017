/*
 * Checks the conversion of camera pixels to the grey bitmap that the QR reader takes, and then the
 * reader on top of it. Frames arrive with the bottom row first and the bitmap holds the top row
 * first, each value being (R + 2G + B) >> 2. Small frames with known results pin the formula, and
 * generated frames compare it pixel by pixel at many widths.
 */
#include "Platform/Core/Exceptions.h"
#include "QRFrames.h"
#include "Services/QRScanner/PixelLuminanceSource.h"
#include "Services/QRScanner/QRCodeReader.h"

#include <gtest/gtest.h>
#include <vector>

namespace Companion::QRScannerTests {

using Platform::Color32;

// The two Matrix() calls must refer to the same storage, or the iterators would not form a range.
std::vector<std::uint8_t> Bytes(const PixelLuminanceSource& source) {
    return {source.Matrix().begin(), source.Matrix().end()};
}

TEST(PixelLuminanceSource, TurnsBottomFirstFrameIntoTopFirstLuminance) {
    // Bottom row first: (10, 20, 30), (0, 0, 0); then the top row.
    const std::vector<Color32> frame = {
        {10, 20, 30, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {4, 8, 12, 0}};

    const PixelLuminanceSource source(frame, 2, 2);

    // The top row comes out first: white gives 1020 >> 2 = 255 and (4, 8, 12) gives 32 >> 2 = 8.
    // The bottom row follows with 80 >> 2 = 20 and 0.
    EXPECT_EQ(Bytes(source), (std::vector<std::uint8_t>{255, 8, 20, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(source.Row(1).begin(), source.Row(1).end()),
              (std::vector<std::uint8_t>{20, 0}));
}

TEST(PixelLuminanceSource, WeighsGreenTwiceAndIgnoresAlpha) {
    struct Case {
        Color32 Pixel;
        std::uint8_t Expected;
    };
    // The shift drops the remainder: full green is 510 >> 2 = 127, not 128, and a red of 3 gives
    // 0. Two pixels have alpha 0 and still count in full.
    const Case cases[] = {
        {{255, 255, 255, 255}, 255}, {{0, 255, 0, 255}, 127}, {{255, 0, 255, 255}, 127},
        {{3, 0, 0, 255}, 0},         {{0, 2, 0, 0}, 1},       {{10, 20, 30, 0}, 20},
    };
    // A single source takes every frame in turn, so each SetPixels must overwrite the value before
    // it.
    PixelLuminanceSource source(1, 1);
    for (const Case& test : cases) {
        const std::vector<Color32> frame = {test.Pixel};
        source.SetPixels(frame);
        EXPECT_EQ(source.Matrix()[0], test.Expected)
            << int(test.Pixel.R) << "," << int(test.Pixel.G) << "," << int(test.Pixel.B);
    }
}

TEST(PixelLuminanceSource, MatchesFormulaAndRowFlipAtEveryRowWidth) {
    // Widths around the 16- and 32-pixel steps of the vector forms.
    for (const int width : {1, 7, 15, 16, 17, 31, 32, 33, 48, 63, 100}) {
        const int height = 3;
        std::vector<Color32> frame;
        // The seed depends only on the width, so a failing width fails again with the same pixels.
        // The unsigned arithmetic below wraps by design.
        std::uint32_t seed = 12345u + static_cast<std::uint32_t>(width);
        for (int index = 0; index < width * height; ++index) {
            seed = seed * 1664525u + 1013904223u;
            frame.push_back(Color32{static_cast<std::uint8_t>(seed >> 24),
                                    static_cast<std::uint8_t>(seed >> 16),
                                    static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed)});
        }
        // White gives the largest sum, 1020, which does not fit in eight bits and would expose a
        // sum cut short.
        frame[0] = Color32{255, 255, 255, 255};

        const PixelLuminanceSource source(frame, width, height);

        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                // With height 3, bitmap row 0 is read from frame row 2 and row 2 from frame row 0.
                const Color32 pixel = frame[static_cast<std::size_t>((height - 1 - row) * width + x)];
                ASSERT_EQ(source.Row(row)[static_cast<std::size_t>(x)],
                          (pixel.R + 2 * pixel.G + pixel.B) >> 2)
                    << "width " << width << " row " << row << " column " << x;
            }
        }
    }
}

TEST(PixelLuminanceSource, RefusesFrameSmallerThanBitmapAndBadSizes) {
    PixelLuminanceSource source(3, 2);
    // The bitmap needs 3 × 2 = 6 pixels, so this frame is one short.
    const std::vector<Color32> shortFrame(5);

    EXPECT_THROW(source.SetPixels(shortFrame), Platform::ArgumentException);
    EXPECT_EQ(Bytes(source), std::vector<std::uint8_t>(6, 0))
        << "a refused frame leaves the bitmap as it was";
    // Valid rows are 0 and 1, so the height itself is the first index refused.
    EXPECT_THROW(source.Row(2), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(PixelLuminanceSource(-1, 2), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(PixelLuminanceSource(2, -1), Platform::ArgumentOutOfRangeException);
}

TEST(QRCodeReader, ReadsOnlyQRCodes) {
    struct Case {
        const char* Name;
        Platform::CameraFrame Frame;
        std::string Expected;
    };
    // The Code128 frame carries the same text as the QR frame, so only the format can explain the
    // empty result. A frame with no pixels also gives an empty text and no exception.
    const Case cases[] = {
        {"QRCode", CodeFrame("token-0123456789", 320, 240), "token-0123456789"},
        {"Code128", CodeFrame("token-0123456789", 320, 240, ZXing::BarcodeFormat::Code128), ""},
        {"Blank", BlankFrame(320, 240), ""},
        {"Empty", Platform::CameraFrame{0, 0, {}}, ""},
    };
    const QRCodeReader reader;
    for (const Case& test : cases) {
        const PixelLuminanceSource source(test.Frame.Pixels, test.Frame.Width, test.Frame.Height);
        EXPECT_EQ(reader.Decode(source), test.Expected) << test.Name;
    }
}

} // namespace Companion::QRScannerTests
