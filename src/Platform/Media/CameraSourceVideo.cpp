/*
 * Plays a video in a loop by pulling pictures from the decoder as their time comes. Advance moves
 * a clock on, decodes one picture ahead into the decoder's pending slot and publishes it once the
 * clock has reached its timestamp; a picture that is still early waits there for a later call.
 * Publishing converts the picture into a new bottom-first RGBA frame and records its time, which
 * also sets how long the final picture stays. At the end of the input, Rewind seeks back and the
 * clock keeps the time left over.
 */
#include "Platform/Media/CameraSourceVideo.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Media/FfmpegSupport.h"

#include <cstddef>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace Platform {

namespace {

using FfmpegSupport::ErrorText;

// Bounds the decoding one Advance may do after a long stall; the picture
// then jumps instead of catching up.
constexpr int MaxFramesPerAdvance = 30;

} // namespace

// Owns the FFmpeg objects of one open file. They start as null, which the free functions accept,
// so a camera constructor that throws halfway still releases just what it had made.
struct CameraSourceVideo::Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* pending = nullptr;
    SwsContext* scale = nullptr;
    int stream = -1;
    AVRational timeBase{0, 1};
    std::int64_t startTime = 0;
    // Seconds one picture stays: the gap between the last two pictures,
    // before that the stream's frame rate.
    double frameDuration = 1.0 / 30;
    bool endOfInput = false;

    // If loading throws here, the destructor does not run, so its wrapped calls are not reached
    // without the libraries.
    Decoder() { Ffmpeg::Load(); }
    ~Decoder() {
        Ffmpeg::sws_freeContext(scale);
        Ffmpeg::av_frame_free(&pending);
        Ffmpeg::av_packet_free(&packet);
        Ffmpeg::avcodec_free_context(&codec);
        Ffmpeg::avformat_close_input(&format);
    }

    // Decodes the next picture into `pending`; false at the end of the video.
    bool DecodeNext() {
        // The codec is asked first and fed only when it reports EAGAIN, because one packet may
        // give no picture or several.
        while (true) {
            const int received = Ffmpeg::avcodec_receive_frame(codec, pending);
            if (received == 0) {
                return true;
            }
            // A decoding error ends the pass through the video just as the regular end does.
            if (received != AVERROR(EAGAIN)) {
                return false;
            }
            if (endOfInput) {
                return false;
            }
            const int read = Ffmpeg::av_read_frame(format, packet);
            // A failed read counts as the end of the file. The null packet makes the codec hand
            // out the pictures it still holds back for reordering, which would otherwise be lost.
            if (read < 0) {
                endOfInput = true;
                Ffmpeg::avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                Ffmpeg::avcodec_send_packet(codec, packet);
            }
            // Packets of other streams, such as sound, are dropped, but each packet read holds a
            // reference that must be released before the next read.
            Ffmpeg::av_packet_unref(packet);
        }
    }

    // Seconds from the start of the video to the pending picture.
    double PendingTime() const {
        const std::int64_t timestamp = pending->best_effort_timestamp;
        // A picture without a timestamp counts as due at once.
        if (timestamp == AV_NOPTS_VALUE) {
            return 0;
        }
        // With a time base of 1/90000 and a start time of 3000, timestamp 93000 gives 1.0 second.
        return static_cast<double>(timestamp - startTime) * av_q2d(timeBase);
    }
};

CameraSourceVideo::CameraSourceVideo(const std::filesystem::path& path)
    : _decoder(std::make_unique<Decoder>()) {
    const std::string name = path.string();
    const auto fail = [&name](const std::string& reason) {
        throw IOException("Cannot play the camera video '" + name + "': " + reason);
    };
    Decoder& decoder = *_decoder;
    if (const int error = Ffmpeg::avformat_open_input(&decoder.format, name.c_str(), nullptr, nullptr);
        error < 0) {
        fail(ErrorText(error));
    }
    if (const int error = Ffmpeg::avformat_find_stream_info(decoder.format, nullptr); error < 0) {
        fail(ErrorText(error));
    }
    const AVCodec* codec = nullptr;
    decoder.stream = Ffmpeg::av_find_best_stream(decoder.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (decoder.stream < 0 || codec == nullptr) {
        fail("no video stream");
    }
    const AVStream* stream = decoder.format->streams[decoder.stream];
    decoder.timeBase = stream->time_base;
    decoder.startTime = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    // The average rate is preferred. A rate of 25/1 becomes 0.04 seconds; when neither rate is
    // usable, 1/30 stays.
    for (const AVRational rate : {stream->avg_frame_rate, stream->r_frame_rate}) {
        if (rate.num > 0 && rate.den > 0) {
            decoder.frameDuration = av_q2d(av_inv_q(rate));
            break;
        }
    }
    decoder.codec = Ffmpeg::avcodec_alloc_context3(codec);
    decoder.packet = Ffmpeg::av_packet_alloc();
    decoder.pending = Ffmpeg::av_frame_alloc();
    if (decoder.codec == nullptr || decoder.packet == nullptr || decoder.pending == nullptr) {
        fail("out of memory");
    }
    if (const int error = Ffmpeg::avcodec_parameters_to_context(decoder.codec, stream->codecpar); error < 0) {
        fail(ErrorText(error));
    }
    if (const int error = Ffmpeg::avcodec_open2(decoder.codec, codec, nullptr); error < 0) {
        fail(ErrorText(error));
    }
    // Decoding one picture now makes an unplayable file fail here rather than during playback.
    if (!decoder.DecodeNext() || decoder.pending->width < 1 || decoder.pending->height < 1) {
        fail("no picture");
    }
    _hasPending = true;
    PublishPending();

    _device.Name = path.filename().string();
    _device.AvailableResolutions = std::vector<CameraResolution>{{_frame->Width, _frame->Height}};
}

CameraSourceVideo::~CameraSourceVideo() = default;

void CameraSourceVideo::Start(int, int) {
    // The constructor or earlier playback has already moved the decoder on, so it must go back
    // before decoding.
    Rewind();
    _position = 0;
    if (_decoder->DecodeNext()) {
        _hasPending = true;
        PublishPending();
    }
}

void CameraSourceVideo::Advance(double seconds) {
    _position += seconds;
    for (int decoded = 0; decoded < MaxFramesPerAdvance; ++decoded) {
        if (!_hasPending) {
            if (!_decoder->DecodeNext()) {
                // The last picture stays for its own duration before the
                // video starts again.
                const double end = _lastPictureTime + _decoder->frameDuration;
                if (_position < end) {
                    return;
                }
                _position -= end;
                Rewind();
                continue;
            }
            _hasPending = true;
        }
        // The early picture stays pending, and the next call tests it again without decoding.
        if (_decoder->PendingTime() > _position) {
            return;
        }
        PublishPending();
    }
    // The limit was reached, so the clock falls back to the last picture shown. Otherwise the
    // backlog would carry over and later calls would keep hitting the limit.
    _position = _lastPictureTime;
}

// Seeking moves only the file position. The flush drops pictures from the old position and lets a
// drained codec take packets again, and clearing endOfInput lets DecodeNext read. The clock is
// left to the caller.
void CameraSourceVideo::Rewind() {
    Decoder& decoder = *_decoder;
    Ffmpeg::av_seek_frame(decoder.format, decoder.stream, decoder.startTime, AVSEEK_FLAG_BACKWARD);
    Ffmpeg::avcodec_flush_buffers(decoder.codec);
    decoder.endOfInput = false;
    _hasPending = false;
}

void CameraSourceVideo::PublishPending() {
    Decoder& decoder = *_decoder;
    const AVFrame& picture = *decoder.pending;
    const double time = decoder.PendingTime();
    // Only a step forwards measures a duration; the drop from 9.96 to 0 after a rewind leaves it
    // as it was.
    if (time > _lastPictureTime) {
        decoder.frameDuration = time - _lastPictureTime;
    }
    _lastPictureTime = time;
    const int width = picture.width;
    const int height = picture.height;
    // The call returns the same scaler while size and format stay the same, and otherwise frees it
    // and makes another, so the result must replace the old pointer.
    decoder.scale =
        Ffmpeg::sws_getCachedContext(decoder.scale, width, height, static_cast<AVPixelFormat>(picture.format),
                                     width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // Cleared before the early return, so a picture that cannot be converted is skipped and the
    // previous frame stays.
    _hasPending = false;
    if (decoder.scale == nullptr || width < 1 || height < 1) {
        return;
    }

    auto frame = std::make_shared<CameraFrame>();
    frame->Width = width;
    frame->Height = height;
    frame->Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Writing from the last row upwards turns the video's top-first rows
    // into the bottom-first order of textures.
    const int stride = width * static_cast<int>(sizeof(Color32));
    // For a 4 × 3 picture the stride is 16 bytes: writing starts at byte 32 and goes on at 16 and
    // 0.
    std::uint8_t* target[4] = {reinterpret_cast<std::uint8_t*>(frame->Pixels.data()) +
                                   static_cast<std::ptrdiff_t>(height - 1) * stride,
                               nullptr, nullptr, nullptr};
    const int targetStride[4] = {-stride, 0, 0, 0};
    Ffmpeg::sws_scale(decoder.scale, picture.data, picture.linesize, 0, height, target, targetStride);
    Ffmpeg::av_frame_unref(decoder.pending);
    _frame = std::move(frame);
}

} // namespace Platform
