/*
 * Runs the PNG and JPEG codec and the image-to-texture conversion on generated pictures and
 * damaged input. Codec calls return tasks, so a test starts one, steps the player loop through
 * Finish until it completes, then reads the result or the failure. Errors come by two routes: bad
 * arguments throw at the call itself, while bad image bytes fault the task and surface from
 * Result. Streams are passed as raw pointers and have to outlive their tasks.
 */
#include "Images/ImageDecoder.h"
#include "Images/ImageInfoExtensions.h"
#include "Images/TestImages.h"
#include "Platform/Async/CancellationToken.h"
#include "Support/PlayerLoopFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

using Companion::ImageDecoder;
using Companion::ImageInfo;
using Companion::ImageInfoExtensions;
using Platform::Task;

// A readable stream that cannot seek, as a network body would be.
class ForwardOnlyBuffer : public std::streambuf {
public:
    // seekoff and seekpos are not overridden, so the std::streambuf defaults report that seeking
    // failed. The get area points into _text itself, so the text is moved into the member first
    // and has to stay unchanged while it is read.
    explicit ForwardOnlyBuffer(std::string text) : _text(std::move(text)) {
        setg(_text.data(), _text.data(), _text.data() + _text.size());
    }

private:
    std::string _text;
};

class ImageDecoderTests : public Testing::PlayerLoopFixture {
protected:
    // Completion covers success, fault and cancellation alike, so callers still check which one
    // happened. ASSERT_TRUE returns from this helper alone; the calling test goes on.
    template <class T> void Finish(const Task<T>& task) {
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 200'000)) << "the codec never finished";
    }

    // Waiting in here keeps the local stream alive while the task may read it. Result throws if
    // decoding failed, which fails the calling test.
    ImageInfo Decode(const std::string& bytes) {
        std::istringstream stream(bytes);
        Task<ImageInfo> task = _decoder.DecodeAsync(&stream);
        Finish(task);
        return task.Result();
    }

    ImageDecoder _decoder;
};

// A 1 x 1 image made this way holds 0 bytes instead of 4. Code that reads pixels therefore has to
// check the length itself, as the encoder and ToTexture are tested to do below.
TEST(ImageInfoTests, RaisesSizesBelowOneToOneAndKeepsMissingDataEmpty) {
    ImageInfo info(0, -5, {});
    EXPECT_EQ(info.Width(), 1);
    EXPECT_EQ(info.Height(), 1);
    EXPECT_TRUE(info.Data().empty());
}

TEST_F(ImageDecoderTests, EncodedPngDecodesToTheSamePixels) {
    for (auto [width, height] : {std::pair{1, 1}, {3, 5}, {64, 65}, {300, 7}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        ImageInfo original = Testing::PatternImage(width, height);
        std::ostringstream output;
        Task<> encode = _decoder.EncodeAsync(original, &output);
        Finish(encode);
        ASSERT_TRUE(encode.IsCompletedSuccessfully());

        ImageInfo decoded = Decode(output.str());
        EXPECT_EQ(decoded.Width(), width);
        EXPECT_EQ(decoded.Height(), height);
        // The four-iterator form of std::equal also compares lengths, so missing or extra bytes
        // fail as well as changed ones.
        EXPECT_TRUE(std::equal(decoded.Data().begin(), decoded.Data().end(), original.Data().begin(),
                               original.Data().end()));
    }
}

TEST_F(ImageDecoderTests, SourcesWithoutAlphaDecodeToRgbaWithOpaqueAlpha) {
    struct Case {
        const char* name;
        std::string bytes;
        int channels;
        bool exact;
    };
    const Case cases[] = {
        {"RGB JPEG", Testing::JpegBytes(40, 30, 3), 3, false},
        {"grey JPEG", Testing::JpegBytes(40, 30, 1), 1, false},
        {"RGB PNG", Testing::StbPngBytes(40, 30, 3), 3, true},
        {"grey PNG", Testing::StbPngBytes(40, 30, 1), 1, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ImageInfo decoded = Decode(test.bytes);
        ASSERT_EQ(decoded.Width(), 40);
        ASSERT_EQ(decoded.Height(), 30);
        ASSERT_EQ(decoded.Data().size(), 40U * 30U * 4U);
        const std::vector<std::uint8_t> source = Testing::PatternPixels(40, 30, test.channels);
        // Differences are summed over all 1200 pixels, so single JPEG pixels may be far off as
        // long as the mean stays within 24.
        int totalError = 0;
        for (std::size_t pixel = 0; pixel < 40 * 30; ++pixel) {
            ASSERT_EQ(decoded.Data()[pixel * 4 + 3], 255) << "pixel " << pixel;
            // Source and decoded pixels have different strides: for pixel 2 of an RGB source, the
            // expected value is source[6] and decoded red is Data()[8]. A grey source has one
            // value per pixel, source[2] here, and red must hold it.
            const int expected = source[pixel * static_cast<std::size_t>(test.channels)];
            totalError += std::abs(decoded.Data()[pixel * 4] - expected);
        }
        // JPEG is lossy; the pattern must still be recognisable on average.
        EXPECT_LE(totalError / (40 * 30), test.exact ? 0 : 24);
    }
}

TEST_F(ImageDecoderTests, ReadsFromTheStreamPositionToItsEnd) {
    const std::string png = Testing::PngBytes(Testing::PatternImage(4, 4));
    std::istringstream stream("prefix" + png);
    // "prefix" has six characters, so position 6 is the first PNG byte. A decoder that rewound to
    // the start would meet that text instead of the PNG signature.
    stream.seekg(6);
    Task<ImageInfo> task = _decoder.DecodeAsync(&stream);
    Finish(task);
    EXPECT_EQ(task.Result().Width(), 4);
}

// The checks have to throw before DecodeAsync or EncodeAsync returns, so the loop is not stepped
// and no task is examined.
TEST_F(ImageDecoderTests, RejectsUnusableStreamsAtTheCall) {
    std::istringstream failed("x");
    failed.setstate(std::ios::failbit);
    ForwardOnlyBuffer forwardOnly(Testing::PngBytes(Testing::PatternImage(2, 2)));
    std::istream unseekable(&forwardOnly);
    std::ostringstream badOutput;
    badOutput.setstate(std::ios::badbit);
    std::ostringstream output;

    struct Case {
        const char* name;
        std::function<void()> call;
        std::string message;
    };
    // In the last case a 2 x 2 image needs 2 x 2 x 4 = 16 bytes and gets three.
    const Case cases[] = {
        {"null input", [&] { (void)_decoder.DecodeAsync(nullptr); },
         "Value cannot be null. (Parameter 'inputStream')"},
        {"unreadable input", [&] { (void)_decoder.DecodeAsync(&failed); },
         "Stream is not readable (Parameter 'inputStream')"},
        {"unseekable input", [&] { (void)_decoder.DecodeAsync(&unseekable); },
         "Requires a seekable stream (Parameter 'inputStream')"},
        {"null output", [&] { (void)_decoder.EncodeAsync(Testing::PatternImage(2, 2), nullptr); },
         "Value cannot be null. (Parameter 'outputStream')"},
        {"unwritable output", [&] { (void)_decoder.EncodeAsync(Testing::PatternImage(2, 2), &badOutput); },
         "Stream is not writable (Parameter 'outputStream')"},
        {"short pixel data",
         [&] {
             (void)_decoder.EncodeAsync(ImageInfo(2, 2, {1, 2, 3}), &output);
         },
         "The data is shorter than width x height x 4 bytes. (Parameter 'info')"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        try {
            test.call();
            ADD_FAILURE() << "no error at the call";
        } catch (const Platform::ArgumentException& error) {
            EXPECT_EQ(std::string(error.what()), test.message);
        }
    }
    // The short-data case was given a usable stream, so this shows that the length is checked
    // before any output is written.
    EXPECT_TRUE(output.str().empty());
}

TEST_F(ImageDecoderTests, CancelledTokenCancelsWithoutReadingTheStream) {
    Platform::CancellationTokenSource source;
    // Cancelling before both calls fixes the outcome; a later cancel might come after the codec
    // had finished.
    source.Cancel();
    std::istringstream input(Testing::PngBytes(Testing::PatternImage(2, 2)));
    Task<ImageInfo> decode = _decoder.DecodeAsync(&input, source.Token());
    std::ostringstream output;
    Task<> encode = _decoder.EncodeAsync(Testing::PatternImage(2, 2), &output, source.Token());
    Finish(decode);
    Finish(encode);
    EXPECT_TRUE(decode.IsCanceled());
    EXPECT_TRUE(encode.IsCanceled());
    // Position 0 shows that no byte was consumed.
    EXPECT_EQ(input.tellg(), 0);
    EXPECT_TRUE(output.str().empty());
}

// Found by fuzzing: a JPEG whose Huffman data made stb's decoder read out
// of bounds.
const std::string CraftedJpeg(
    "\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x1a\x06\x05\x04\x06\x06\x05\x06"
    "\x07\x07\x0f\x0c\x10\x17\x14\x18\x18\x17\x14\x16\x16\x1a\x1d\x25\x1f\x1a\x28\x28\x28\x28\x28\x28"
    "\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x08\x28\x28\x95\x95\x95\x95\x95\x95"
    "\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95\x95"
    "\x95\x95\x28\x28\x28\x28\x2a\x28\x28\x28\x28\x28\x28\x28\x28\x28\x29\xff\xc0\x00\x11\x08\x00\x06"
    "\x00\x08\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xc4\x00\x15\x00\x01\x01\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x06\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x3f"
    "\x00\xb7\xc5\x1b\xff\x00\x00\x00\x00\x04\x00\x04\x00\x00\x02\x24\x84\x8f\x01\x01\x01\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x07\xff\xc4\x00\x19\x11\x00\x02\x03\x01\xfe\xff"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x11\x03\x3f\xff\xd9",
    281);

// Unlike the argument errors above, these inputs pass the call and fail later: the task keeps the
// exception and Result throws it.
TEST_F(ImageDecoderTests, DataThatIsNotAnUsableImageFailsTheTask) {
    const std::string png = Testing::PngBytes(Testing::PatternImage(16, 16));
    const std::string jpeg = Testing::JpegBytes(16, 16);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The two oversized pictures exceed MaxDimension by one and are a single pixel across the
    // other way, which crosses the limit with little data. The GIF bytes contain zeros, so their
    // length is given; without it the string would end after seven bytes.
    const Case cases[] = {
        {"empty", ""},
        {"HTML page", "<html><body>Not Found</body></html>"},
        {"truncated PNG", png.substr(0, png.size() / 2)},
        {"truncated JPEG header", jpeg.substr(0, 20)},
        {"PNG wider than the limit", Testing::StbPngBytes(ImageDecoder::MaxDimension + 1, 1, 1)},
        {"JPEG taller than the limit", Testing::JpegBytes(1, ImageDecoder::MaxDimension + 1, 1, 10)},
        // Found by fuzzing: a bare PGM header read as a picture of no pixels.
        {"header of no pixels", "P5"},
        {"PGM of zero width", std::string("P5\n0 4\n255\n", 11)},
        {"GIF, neither PNG nor JPEG", std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::istringstream stream(test.bytes);
        Task<ImageInfo> task = _decoder.DecodeAsync(&stream);
        Finish(task);
        EXPECT_TRUE(task.IsFaulted());
        EXPECT_THROW(task.Result(), Platform::InvalidDataException);
    }
}

// Either outcome is accepted, but a decoded image must hold exactly width x height x 4 bytes and a
// refusal must be an InvalidDataException. The length given with the CraftedJpeg literal keeps its
// zero bytes, which would otherwise cut the string short.
TEST_F(ImageDecoderTests, CraftedJpegIsDecodedOrRefusedWithoutReadingOutOfBounds) {
    std::istringstream stream(CraftedJpeg);
    Task<ImageInfo> task = _decoder.DecodeAsync(&stream);
    Finish(task);
    if (task.IsCompletedSuccessfully()) {
        const ImageInfo& image = task.Result();
        EXPECT_EQ(image.Data().size(),
                  static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()) * 4);
    } else {
        EXPECT_THROW(task.Result(), Platform::InvalidDataException);
    }
}

// Image rows run from the top while texture y runs from the bottom, so a row is looked up at
// height - 1 - row. With height 3, row 0 is checked at y = 2 and row 2 at y = 0.
TEST_F(ImageDecoderTests, TextureHoldsTheRowsBottomFirst) {
    // Heights around the batch size of the parallel flip.
    for (int height : {1, 3, 63, 64, 65, 200}) {
        SCOPED_TRACE(testing::Message() << "height " << height);
        const int width = 5;
        ImageInfo image = Testing::PatternImage(width, height);
        std::shared_ptr<Platform::Texture2D> texture = ImageInfoExtensions::ToTexture(image);
        ASSERT_EQ(texture->Width(), width);
        ASSERT_EQ(texture->Height(), height);
        EXPECT_EQ(texture->GetFilterMode(), Platform::FilterMode::Bilinear);
        EXPECT_TRUE(texture->IsReadable());
        // From height 8 up, more than one mip level is required; below that, one is enough.
        EXPECT_GT(texture->MipmapCount(), height >= 8 ? 1 : 0);
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                // Byte offset of the pixel's red value: with width 5, row 2 and column 3 give (2 *
                // 5 + 3) * 4 = 52.
                const std::size_t source =
                    (static_cast<std::size_t>(row) * width + static_cast<std::size_t>(x)) * 4;
                const Platform::Color32 expected{image.Data()[source], image.Data()[source + 1],
                                                 image.Data()[source + 2], image.Data()[source + 3]};
                ASSERT_EQ(texture->GetPixel(x, height - 1 - row), expected)
                    << "row " << row << " column " << x;
            }
        }
    }
}

// A 4 x 4 image needs 64 bytes and gets 63, the longest data that must still be refused.
TEST_F(ImageDecoderTests, TextureRefusesPixelDataShorterThanItsSize) {
    try {
        (void)ImageInfoExtensions::ToTexture(ImageInfo(4, 4, std::vector<std::uint8_t>(4 * 4 * 4 - 1)));
        ADD_FAILURE() << "short data made a texture";
    } catch (const Platform::ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "info");
    }
}

} // namespace
