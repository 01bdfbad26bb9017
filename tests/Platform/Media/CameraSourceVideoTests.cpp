/*
 * Checks a video file used as a camera. WriteVideo encodes a small clip with FFmpeg,
 * SetSourceVideo lists it as a device, and a WebCamTexture plays it while the test steps the loop
 * clock. The clip is lossless, so colours are compared exactly rather than within a tolerance. The
 * fixture clears the process-wide list of sources before and after the test.
 */
#include "Platform/Media/CameraDevices.h"
#include "Platform/Media/WebCamTexture.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Platform::CameraSourceVideoTests {

constexpr Color32 White{255, 255, 255, 255};

// FFmpeg reports failure with negative numbers; zero and above are success. The step name tells
// which call failed.
void Check(int result, const char* step) {
    if (result < 0) {
        throw std::runtime_error(std::string("writing the test video failed at ") + step);
    }
}

// Writes a lossless video at `framesPerSecond`: picture i has its top half
// in colours[i] and its bottom half white.
void WriteVideo(const std::filesystem::path& path, const std::vector<Color32>& colours, int width, int height,
                int framesPerSecond) {
    AVFormatContext* format = nullptr;
    // The container is named outright, so it does not depend on the file's extension.
    Check(avformat_alloc_output_context2(&format, nullptr, "nut", path.c_str()), "container");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    encoder->width = width;
    encoder->height = height;
    encoder->pix_fmt = AV_PIX_FMT_RGBA;
    // One tick lasts one picture, so the picture's index can serve as its timestamp: at 2 pictures
    // a second, index 3 means 1.5 s.
    encoder->time_base = AVRational{1, framesPerSecond};
    Check(avcodec_open2(encoder, codec, nullptr), "encoder");
    Check(avcodec_parameters_from_context(stream->codecpar, encoder), "parameters");
    // This is a request that the muxer may change while writing the header, which is why drain
    // rescales timestamps from the encoder's time base to the stream's.
    stream->time_base = encoder->time_base;
    Check(avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE), "file");
    Check(avformat_write_header(format, nullptr), "header");

    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_RGBA;
    frame->width = width;
    frame->height = height;
    Check(av_frame_get_buffer(frame, 0), "frame");
    AVPacket* packet = av_packet_alloc();
    // Takes packets until the encoder has none ready. One picture need not yield exactly one
    // packet, so this runs after each send and again after the flush.
    const auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) == 0) {
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            Check(av_interleaved_write_frame(format, packet), "packet");
        }
    };
    for (std::size_t index = 0; index < colours.size(); ++index) {
        // The encoder may still hold a reference to the buffer of the previous picture. This call
        // gives the frame a buffer of its own before it is painted over.
        Check(av_frame_make_writable(frame), "writable");
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Color32*>(frame->data[0] +
                                                   static_cast<std::ptrdiff_t>(y) * frame->linesize[0]);
            for (int x = 0; x < width; ++x) {
                row[x] = y < height / 2 ? colours[index] : White;
            }
        }
        frame->pts = static_cast<std::int64_t>(index);
        Check(avcodec_send_frame(encoder, frame), "encode");
        drain();
    }
    // A null frame tells the encoder that no more pictures follow, so it releases what it holds
    // back. That has to be drained before the trailer ends the file.
    Check(avcodec_send_frame(encoder, nullptr), "flush");
    drain();
    Check(av_write_trailer(format), "trailer");
    avio_closep(&format->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    avformat_free_context(format);
}

class CameraSourceVideoTest : public Testing::PlayerLoopFixture {
protected:
    // Sources left by an earlier test would change the count of devices and the camera that an
    // empty name picks.
    void SetUp() override { CameraDevices::ClearSources(); }
    void TearDown() override { CameraDevices::ClearSources(); }

    Testing::TempDir _folder;
};

TEST_F(CameraSourceVideoTest, PlaysVideoFileBottomRowFirstByRealTimeAndLoops) {
    const Color32 red{255, 0, 0, 255};
    const Color32 green{0, 255, 0, 255};
    const Color32 blue{0, 0, 255, 255};
    const auto path = _folder.Path() / "camera.nut";
    WriteVideo(path, {red, green, blue}, 16, 8, 2);

    CameraDevices::SetSourceVideo(path);
    ASSERT_EQ(CameraDevices::Devices().size(), 1u);
    EXPECT_EQ(CameraDevices::Devices()[0],
              (CameraDevice{"camera.nut", false, std::vector<CameraResolution>{{16, 8}}}));

    // An empty name picks the first camera, here the video. Its size is known right after Play,
    // before any step.
    WebCamTexture texture("", 640, 480);
    texture.Play();
    ASSERT_EQ(texture.Width(), 16);
    ASSERT_EQ(texture.Height(), 8);
    std::vector<Color32> pixels(16 * 8);
    // The first pixel lies in the bottom row and the last in the top row, so one read checks the
    // row order and gives the colour that identifies the picture.
    const auto topColour = [&] {
        texture.GetPixels32(pixels);
        EXPECT_EQ(pixels.front(), White) << "the bottom row comes first";
        return pixels.back();
    };

    // A frame every quarter second; pictures are due at 0, 0.5 and 1.0 s,
    // and the video starts again at 1.5 s.
    const std::vector<Color32> expected = {red, red, green, green, blue, blue, red, red, green, green, blue};
    EXPECT_EQ(topColour(), expected[0]);
    for (std::size_t frame = 1; frame < expected.size(); ++frame) {
        // A quarter is exact in binary, so the added times meet 0.5, 1.0 and 1.5 s without
        // rounding. The step with index 6 lands on 1.5 s and must show red again.
        Step(1, 0.25);
        EXPECT_EQ(topColour(), expected[frame]) << "at " << 0.25 * static_cast<double>(frame) << " s";
    }
}

} // namespace Platform::CameraSourceVideoTests
