/*
 * Follows a camera picture from an FFmpeg frame to the frame the platform shows.
 * CaptureFrameConverter turns an AVFrame into RGBA pixels, and into luminance on request;
 * CaptureFrameQueue passes the newest result between threads; CameraSourceCapture finds devices
 * and logs an error when one cannot be started. The tests need no camera: pictures are filled in
 * memory, and links to /dev/null act as character devices. Pixels are stored bottom row first but
 * luminance top row first, so the two are indexed differently.
 */
#include "Platform/Log/LogCapture.h"
#include "Platform/Media/CameraDevices.h"
#include "Platform/Media/CameraSourceCapture.h"
#include "Support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

namespace Platform::CameraCaptureTests {

namespace fs = std::filesystem;

// av_frame_free wants the address of a pointer and sets it to null. It gets the address of the
// parameter here, which is enough because the unique_ptr is giving the frame up anyway.
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePointer = std::unique_ptr<AVFrame, FrameDeleter>;

// A picture of `width` × `height` in `format` whose buffers the test fills.
FramePointer MakePicture(AVPixelFormat format, int width, int height) {
    // Format and size have to be set before av_frame_get_buffer, which works out the planes from
    // them. An alignment of 0 lets FFmpeg choose, so a row may be longer than its pixels and must
    // be stepped by linesize.
    FramePointer picture(av_frame_alloc());
    picture->format = format;
    picture->width = width;
    picture->height = height;
    EXPECT_EQ(av_frame_get_buffer(picture.get(), 0), 0);
    return picture;
}

// A frame of one row, so its width both identifies it and equals its pixel count. The queue tests
// use this to tell frames apart and to see that they are whole.
std::shared_ptr<const CameraFrame> Frame(int width) {
    return std::make_shared<const CameraFrame>(CameraFrame{width, 1, std::vector<Color32>(width)});
}

// Rows top first as a device sends them: pixel (x, y) is (10y + x, 100 + y, x, 255).
TEST(CaptureFrameConverterTest, ConvertsRgbPicturesToRgbaBottomRowFirst) {
    struct Case {
        AVPixelFormat Format;
        int BytesPerPixel;
        // Where red, green and blue sit in one pixel.
        int Red, Green, Blue;
    };
    const Case cases[] = {
        {AV_PIX_FMT_RGB24, 3, 0, 1, 2},
        {AV_PIX_FMT_BGR24, 3, 2, 1, 0},
        {AV_PIX_FMT_RGBA, 4, 0, 1, 2},
    };
    // Unequal sides make swapped dimensions show, and a row of 3 pixels may well be padded, which
    // exposes code that ignores linesize.
    constexpr int width = 3;
    constexpr int height = 2;
    for (const Case& test : cases) {
        SCOPED_TRACE(av_get_pix_fmt_name(test.Format));
        const FramePointer picture = MakePicture(test.Format, width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint8_t* pixel = picture->data[0] + y * picture->linesize[0] + x * test.BytesPerPixel;
                pixel[test.Red] = static_cast<std::uint8_t>(10 * y + x);
                pixel[test.Green] = static_cast<std::uint8_t>(100 + y);
                pixel[test.Blue] = static_cast<std::uint8_t>(x);
                // The three-byte formats carry no alpha, so for them the converter itself has to
                // supply the 255 expected below.
                if (test.BytesPerPixel == 4) {
                    pixel[3] = 255;
                }
            }
        }

        CaptureFrameConverter converter;
        const auto frame = converter.Convert(*picture);

        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->Width, width);
        ASSERT_EQ(frame->Height, height);
        ASSERT_EQ(frame->Pixels.size(), static_cast<std::size_t>(width * height));
        for (int row = 0; row < height; ++row) {
            // Output row 0 is the last picture row. With a height of 2 it reads y = 1, so the
            // first pixel expected is (10, 101, 0, 255).
            const int y = height - 1 - row;
            for (int x = 0; x < width; ++x) {
                const Color32 expected{static_cast<std::uint8_t>(10 * y + x),
                                       static_cast<std::uint8_t>(100 + y), static_cast<std::uint8_t>(x), 255};
                EXPECT_EQ(frame->Pixels[static_cast<std::size_t>(row * width + x)], expected)
                    << "row " << row << " column " << x;
            }
        }
    }
}

// Pictures taller than one band of rows are converted band by band when
// their luminance is asked for: the pixels must come out the same.
TEST(CaptureFrameConverterTest, MakesTheLuminanceOfTheFrameOnlyWhenAsked) {
    struct Case {
        AVPixelFormat Format;
        int Width, Height;
    };
    // The list mixes short and tall pictures, odd and even widths, and packed RGB, packed YUV and
    // planar YUV, since these differ in how rows are laid out and split.
    const Case cases[] = {{AV_PIX_FMT_RGB24, 37, 5},
                          {AV_PIX_FMT_YUYV422, 38, 5},
                          {AV_PIX_FMT_RGB24, 21, 37},
                          {AV_PIX_FMT_YUYV422, 40, 50},
                          {AV_PIX_FMT_YUV420P, 40, 50}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(av_get_pix_fmt_name(test.Format)) + " " + std::to_string(test.Width) + "x" +
                     std::to_string(test.Height));
        const int width = test.Width;
        const int height = test.Height;
        const FramePointer picture = MakePicture(test.Format, width, height);
        // Packed formats fill one plane and stop at the null second one; YUV420P goes on through
        // three.
        for (int plane = 0; plane < 4 && picture->data[plane] != nullptr; ++plane) {
            // The colour planes of YUV420P have half the rows, rounded up: a height of 50 gives
            // 25. Writing the full height there would run past the plane.
            const int rows = plane == 0 ? height : (height + 1) / 2;
            for (int y = 0; y < rows; ++y) {
                // Fills the padding too. The sum wraps at 256, which gives varied bytes without
                // any need for them to form a sensible picture.
                for (int x = 0; x < picture->linesize[plane]; ++x) {
                    picture->data[plane][y * picture->linesize[plane] + x] =
                        static_cast<std::uint8_t>(31 * y + 7 * x + 50 * plane);
                }
            }
        }
        CaptureFrameConverter converter;

        // The same picture is converted without and with luminance, so the pixels of the two
        // results can be compared directly.
        const auto plain = converter.Convert(*picture);
        const auto frame = converter.Convert(*picture, true);

        ASSERT_NE(plain, nullptr);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(plain->Luminance.empty());
        EXPECT_EQ(frame->Pixels, plain->Pixels);
        ASSERT_EQ(frame->Luminance.size(), static_cast<std::size_t>(width * height));
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                // Luminance row 0 is the top row, which is the last row of Pixels: with a height
                // of 5 it pairs with pixel row 4. The value is (R + 2G + B) / 4 rounded down, so
                // (10, 20, 31) gives 81 >> 2 = 20.
                const Color32 pixel = frame->Pixels[static_cast<std::size_t>((height - 1 - row) * width + x)];
                ASSERT_EQ(frame->Luminance[static_cast<std::size_t>(row * width + x)],
                          (pixel.R + 2 * pixel.G + pixel.B) >> 2)
                    << "row " << row << " column " << x;
            }
        }
    }
}

// One converter takes both pictures, so nothing it keeps from the 2 by 2 RGB picture may shape the
// 8 by 4 YUYV one, which must give 32 pixels.
TEST(CaptureFrameConverterTest, FollowsPicturesThatChangeSizeAndFormat) {
    CaptureFrameConverter converter;
    const FramePointer small = MakePicture(AV_PIX_FMT_RGB24, 2, 2);
    const FramePointer large = MakePicture(AV_PIX_FMT_YUYV422, 8, 4);

    const auto first = converter.Convert(*small);
    const auto second = converter.Convert(*large);

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Width, 2);
    EXPECT_EQ(second->Width, 8);
    EXPECT_EQ(second->Height, 4);
    EXPECT_EQ(second->Pixels.size(), 32u);
}

TEST(CaptureFrameConverterTest, RefusesPicturesItCannotConvert) {
    CaptureFrameConverter converter;
    // A newly allocated frame has no format, no size and no buffers.
    FramePointer empty(av_frame_alloc());
    EXPECT_EQ(converter.Convert(*empty), nullptr);

    // Format and size are valid here, but no buffer was allocated, so the data pointers are null.
    FramePointer noPixels(av_frame_alloc());
    noPixels->format = AV_PIX_FMT_RGB24;
    noPixels->width = 4;
    noPixels->height = 4;
    EXPECT_EQ(converter.Convert(*noPixels), nullptr);

    // The buffer is made with a valid format first, and then the number is moved past the end of
    // FFmpeg's format list. The format alone is therefore the reason to refuse.
    const FramePointer unknownFormat = MakePicture(AV_PIX_FMT_RGB24, 2, 2);
    unknownFormat->format = AV_PIX_FMT_NB + 7;
    EXPECT_EQ(converter.Convert(*unknownFormat), nullptr);
}

TEST(CaptureFrameQueueTest, HandsOverOnlyTheNewestFrameOnce) {
    CaptureFrameQueue queue;
    EXPECT_EQ(queue.Take(), nullptr);

    const auto older = Frame(1);
    const auto newer = Frame(2);
    queue.Publish(older);
    queue.Publish(newer);

    // Publishing the newer frame replaced the older one, which is never handed over. The pointers
    // are compared, so it must be the same object.
    EXPECT_EQ(queue.Take(), newer);
    EXPECT_EQ(queue.Take(), nullptr);

    queue.Publish(older);
    queue.Clear();
    EXPECT_EQ(queue.Take(), nullptr);
}

TEST(CaptureFrameQueueTest, TakesFramesPublishedOnAnotherThread) {
    CaptureFrameQueue queue;
    const auto last = Frame(64);
    std::thread publisher([&queue, &last] {
        // Publishes widths 1 to 63 and then `last` with 64, so the final frame is known by its
        // pointer.
        for (int width = 1; width < 64; ++width) {
            queue.Publish(Frame(width));
        }
        queue.Publish(last);
    });
    // Takes while the other thread publishes; each frame seen is whole.
    for (int attempt = 0; attempt < 64; ++attempt) {
        if (const auto frame = queue.Take()) {
            EXPECT_EQ(frame->Pixels.size(), static_cast<std::size_t>(frame->Width));
        }
    }
    publisher.join();
    // After the join nothing more is published. The loop may already have taken `last`, which
    // leaves null here; if a frame is left, it can be no other than `last`.
    const auto remaining = queue.Take();
    if (remaining != nullptr) {
        EXPECT_EQ(remaining, last);
    }
    EXPECT_EQ(queue.Take(), nullptr);
}

TEST(CameraSourceCaptureTest, ScanListsOnlyVideoCharacterDevices) {
    Testing::TempDir folder;
    std::ofstream(folder.Path() / "video0") << "not a device";
    fs::create_directory(folder.Path() / "video1");
    // A link to /dev/null counts as a character device, so these entries test the name rule:
    // "video" followed by digits and nothing else. The plain file, the directory and the dangling
    // link have fitting names but are no devices.
    fs::create_symlink("/dev/null", folder.Path() / "video12");
    fs::create_symlink("/dev/null", folder.Path() / "video3");
    fs::create_symlink("/dev/null", folder.Path() / "null");
    fs::create_symlink("/dev/null", folder.Path() / "video");
    fs::create_symlink("/dev/null", folder.Path() / "video4x");
    fs::create_symlink(folder.Path() / "missing", folder.Path() / "video5");

    // The order is that of text, not of numbers: "video12" comes before "video3" because '1' sorts
    // before '3'.
    const std::vector<fs::path> expected{folder.Path() / "video12", folder.Path() / "video3"};
    EXPECT_EQ(CameraSourceCapture::ScanDeviceFolder(folder.Path()), expected);
    EXPECT_TRUE(CameraSourceCapture::ScanDeviceFolder(folder.Path() / "missing").empty());
}

TEST(CameraSourceCaptureTest, ListsNoCameraWhenNoDeviceIsAttached) {
    // The expectations below hold only on a machine without a camera, so the test is skipped
    // elsewhere.
    if (!CameraSourceCapture::ScanDeviceFolder("/dev").empty()) {
        GTEST_SKIP() << "this machine has a video device";
    }
    CameraDevices::ClearSources();

    EXPECT_TRUE(CameraSourceCapture::ListDevices().empty());
    CameraDevices::AddCaptureDevices();
    EXPECT_TRUE(CameraDevices::Devices().empty());
    EXPECT_EQ(CameraDevices::FindSource(""), nullptr);
}

TEST(CameraSourceCaptureTest, DescribesTheDeviceWithoutOpeningIt) {
    LogCapture log;
    const CameraSourceCapture source("/dev/video7");

    // The resolutions are nullopt, not an empty list, because the device has not been opened to
    // ask for them. The path serves as the name, and the device need not exist.
    EXPECT_EQ(source.Device(), (CameraDevice{"/dev/video7", false, std::nullopt}));
    EXPECT_EQ(source.CurrentFrame(), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(CameraSourceCaptureTest, RefusesPathsThatAreNoCaptureDeviceWithOneLoggedError) {
    Testing::TempDir folder;
    std::ofstream(folder.Path() / "picture.png") << "not a device";
    const fs::path paths[] = {
        folder.Path() / "picture.png",
        folder.Path() / "missing",
        folder.Path(),
        "",
        // A character device that is no camera.
        "/dev/null",
    };
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        // A new capture for each path keeps the count of two errors separate from the other paths.
        LogCapture log;
        CameraSourceCapture source(path);

        // The first start logs one error, and the Advance calls after it must not repeat it on
        // later frames. Stop followed by another Start is a new attempt and logs once more, which
        // makes two.
        source.Start(640, 480);
        source.Advance(1.0 / 30);
        source.Advance(1.0 / 30);
        source.Stop();
        source.Start(0, 0);
        source.Advance(1.0 / 30);

        EXPECT_EQ(source.CurrentFrame(), nullptr);
        const auto entries = log.Entries();
        ASSERT_EQ(entries.size(), 2u) << "one error per failed start";
        EXPECT_EQ(entries[0].Type, LogType::Error);
        EXPECT_NE(entries[0].Message.find("Cannot use the camera '" + path.string() + "'"), std::string::npos)
            << entries[0].Message;
    }
}

} // namespace Platform::CameraCaptureTests
