/*
 * Turns a media file into a sequence of RGBA pictures, with sound as a by-product. ReadFrame asks
 * DecodePicture for the next picture, which feeds packets to the codecs until one comes out; sound
 * packets met on the way are decoded, resampled and passed to the handler before ReadFrame
 * returns. Context holds the FFmpeg objects and the end-of-input flag that these steps share, and
 * Rewind resets the codecs and that flag together.
 */
#include "Platform/Media/VideoDecoder.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Media/FfmpegSupport.h"

#include <algorithm>
#include <cstdint>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace Platform {

namespace {

using FfmpegSupport::ErrorText;

// Returns null on failure instead of throwing, so the constructor can choose: without a video
// codec opening fails, without a sound codec the file plays silently. The caller owns the result.
AVCodecContext* OpenCodec(const AVStream& stream) {
    const AVCodec* codec = Ffmpeg::avcodec_find_decoder(stream.codecpar->codec_id);
    if (codec == nullptr) {
        return nullptr;
    }
    AVCodecContext* context = Ffmpeg::avcodec_alloc_context3(codec);
    if (context == nullptr) {
        return nullptr;
    }
    context->thread_count = 1;
    if (Ffmpeg::avcodec_parameters_to_context(context, stream.codecpar) < 0 ||
        Ffmpeg::avcodec_open2(context, codec, nullptr) < 0) {
        Ffmpeg::avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

} // namespace

// Owns the FFmpeg objects. The pointers start as null and the free functions accept null, so a
// constructor that throws halfway still releases whatever was set up by then.
struct VideoDecoder::Context {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    SwsContext* scale = nullptr;
    SwrContext* resample = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    int audioChannels = 0;
    int audioRate = 0;
    std::int64_t startTime = 0;
    AVRational timeBase{0, 1};
    bool endOfInput = false;
    std::function<void(std::span<const float>)> audioHandler;
    std::vector<float> samples;

    Context() { Ffmpeg::Load(); }
    ~Context() {
        Ffmpeg::swr_free(&resample);
        Ffmpeg::sws_freeContext(scale);
        Ffmpeg::av_frame_free(&sound);
        Ffmpeg::av_frame_free(&picture);
        Ffmpeg::av_packet_free(&packet);
        Ffmpeg::avcodec_free_context(&audio);
        Ffmpeg::avcodec_free_context(&video);
        Ffmpeg::avformat_close_input(&format);
    }

    // Empties the sound codec, as one packet may hold several frames. The handler's span points
    // into `samples`, which the next frame overwrites, so a handler must copy what it wants to
    // keep.
    void DrainSound() {
        while (Ffmpeg::avcodec_receive_frame(audio, sound) == 0) {
            // An upper bound per channel, which counts samples still buffered in the resampler;
            // the real number is what swr_convert returns.
            const int capacity = Ffmpeg::swr_get_out_samples(resample, sound->nb_samples);
            if (capacity > 0) {
                samples.resize(static_cast<std::size_t>(capacity * audioChannels));
                // One output pointer is enough because the output format is interleaved; planar
                // input comes through `extended_data`.
                auto* output = reinterpret_cast<std::uint8_t*>(samples.data());
                const int converted = Ffmpeg::swr_convert(
                    resample, &output, capacity, const_cast<const std::uint8_t**>(sound->extended_data),
                    sound->nb_samples);
                // Counts are per channel: 1024 converted stereo samples make a span of 2048
                // floats.
                if (converted > 0) {
                    audioHandler(std::span<const float>(samples.data(),
                                                        static_cast<std::size_t>(converted * audioChannels)));
                }
            }
            Ffmpeg::av_frame_unref(sound);
        }
    }

    // A null `input` tells the codec that no more packets follow, so it gives out the frames it
    // still holds.
    void FeedSound(const AVPacket* input) {
        if (audio == nullptr || !audioHandler) {
            return;
        }
        if (Ffmpeg::avcodec_send_packet(audio, input) == 0) {
            DrainSound();
        }
    }

    // Leaves the picture in `picture` for the caller to unref. The codec is asked before any
    // packet is read, because one packet can complete several pictures and others need several
    // packets.
    bool DecodePicture() {
        while (true) {
            const int received = Ffmpeg::avcodec_receive_frame(video, picture);
            if (received == 0) {
                return true;
            }
            // EAGAIN means the codec wants more input. Any other result ends the video, and so
            // does EAGAIN once the input is used up, which would otherwise loop forever.
            if (received != AVERROR(EAGAIN) || endOfInput) {
                return false;
            }
            if (Ffmpeg::av_read_frame(format, packet) < 0) {
                endOfInput = true;
                // A null packet starts draining: codecs hold pictures back for reordering, and the
                // next rounds of the loop collect them before the end is reported.
                Ffmpeg::avcodec_send_packet(video, nullptr);
                FeedSound(nullptr);
                continue;
            }
            if (packet->stream_index == videoStream) {
                Ffmpeg::avcodec_send_packet(video, packet);
            } else if (packet->stream_index == audioStream) {
                FeedSound(packet);
            }
            // av_read_frame hands out a new reference each time, so packets of other streams must
            // be released here too.
            Ffmpeg::av_packet_unref(packet);
        }
    }
};

// `_context` is complete before the body runs, so a throw from `fail` still destroys it and what
// it holds.
VideoDecoder::VideoDecoder(const std::filesystem::path& path) : _context(std::make_unique<Context>()) {
    const std::string name = path.string();
    const auto fail = [&name](const std::string& reason) {
        throw IOException("Cannot open the video '" + name + "': " + reason);
    };
    Context& context = *_context;
    if (const int error = Ffmpeg::avformat_open_input(&context.format, name.c_str(), nullptr, nullptr);
        error < 0) {
        fail(ErrorText(error));
    }
    if (const int error = Ffmpeg::avformat_find_stream_info(context.format, nullptr); error < 0) {
        fail(ErrorText(error));
    }
    context.videoStream = Ffmpeg::av_find_best_stream(context.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (context.videoStream < 0) {
        fail("no video stream");
    }
    const AVStream& stream = *context.format->streams[context.videoStream];
    context.timeBase = stream.time_base;
    // Kept in time base units and subtracted from the timestamps in ReadFrame, so that a stream
    // starting late still begins at 0 seconds.
    context.startTime = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
    context.video = OpenCodec(stream);
    context.packet = Ffmpeg::av_packet_alloc();
    context.picture = Ffmpeg::av_frame_alloc();
    context.sound = Ffmpeg::av_frame_alloc();
    if (context.video == nullptr || context.packet == nullptr || context.picture == nullptr ||
        context.sound == nullptr) {
        fail("the video stream cannot be decoded");
    }
    if (context.video->width < 1 || context.video->height < 1) {
        fail("the video has no picture size");
    }

    // Sound is optional: a file whose sound cannot be decoded still plays.
    context.audioStream =
        Ffmpeg::av_find_best_stream(context.format, AVMEDIA_TYPE_AUDIO, -1, context.videoStream, nullptr, 0);
    if (context.audioStream >= 0) {
        context.audio = OpenCodec(*context.format->streams[context.audioStream]);
    }
    if (context.audio != nullptr) {
        // Mono stays at 1 channel, and six channels are mixed down to 2.
        context.audioChannels = std::clamp(context.audio->ch_layout.nb_channels, 1, 2);
        context.audioRate = context.audio->sample_rate;
        AVChannelLayout layout{};
        Ffmpeg::av_channel_layout_default(&layout, context.audioChannels);
        // The rate stays the same on both sides; only the sample format and the channel layout are
        // converted.
        if (context.audioRate < 1 ||
            Ffmpeg::swr_alloc_set_opts2(&context.resample, &layout, AV_SAMPLE_FMT_FLT, context.audioRate,
                                        &context.audio->ch_layout, context.audio->sample_fmt,
                                        context.audioRate, 0, nullptr) < 0 ||
            Ffmpeg::swr_init(context.resample) < 0) {
            // When the resampler cannot be set up, the sound is dropped as a whole. Zero channels
            // then tell the media player to make no audio output.
            Ffmpeg::swr_free(&context.resample);
            Ffmpeg::avcodec_free_context(&context.audio);
            context.audioChannels = 0;
            context.audioRate = 0;
        }
        Ffmpeg::av_channel_layout_uninit(&layout);
    }
    if (context.audio == nullptr) {
        // Packet stream indexes start at 0, so -1 matches none and sound packets are passed over.
        context.audioStream = -1;
    }
}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const {
    return _context->video->width;
}

int VideoDecoder::Height() const {
    return _context->video->height;
}

double VideoDecoder::Duration() const {
    const std::int64_t duration = _context->format->duration;
    // The container counts in AV_TIME_BASE units, millionths of a second: 2500000 gives 2.5.
    return duration == AV_NOPTS_VALUE || duration < 0 ? 0.0 : static_cast<double>(duration) / AV_TIME_BASE;
}

int VideoDecoder::AudioSampleRate() const {
    return _context->audioRate;
}

int VideoDecoder::AudioChannels() const {
    return _context->audioChannels;
}

void VideoDecoder::SetAudioHandler(std::function<void(std::span<const float>)> handler) {
    _context->audioHandler = std::move(handler);
}

bool VideoDecoder::ReadFrame(VideoFrame& frame) {
    Context& context = *_context;
    if (!context.DecodePicture()) {
        return false;
    }
    const AVFrame& picture = *context.picture;
    const int width = picture.width;
    const int height = picture.height;
    // Reuses the converter while size and pixel format stay the same and replaces it when the
    // stream changes them. Source and target sizes are equal, so nothing is scaled.
    context.scale =
        Ffmpeg::sws_getCachedContext(context.scale, width, height, static_cast<AVPixelFormat>(picture.format),
                                     width, height, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
    if (context.scale == nullptr || width < 1 || height < 1) {
        Ffmpeg::av_frame_unref(context.picture);
        return false;
    }
    frame.Width = width;
    frame.Height = height;
    // swscale's vector code may write up to a few dozen bytes past a row's
    // end, and the first row written is the buffer's last: the padding takes
    // that, and is cut off again once the picture is in.
    constexpr std::size_t ScalePaddingPixels = 16;
    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    frame.Pixels.resize(pixelCount + ScalePaddingPixels);
    const std::int64_t timestamp = picture.best_effort_timestamp;
    // With a time base of 1/90000 and a start of 3600, timestamp 93600 gives 90000 / 90000 = 1
    // second. A picture without a timestamp gets 0 and is due at once.
    frame.Time = timestamp == AV_NOPTS_VALUE
                     ? 0.0
                     : static_cast<double>(timestamp - context.startTime) * av_q2d(context.timeBase);
    // The last row first with a negative stride turns the picture into the
    // textures' bottom-up order in the same pass.
    const int rowBytes = width * 4;
    // For 640 × 480 a row takes 2560 bytes: the top row is written at 479 × 2560 = 1226240 and
    // each following row 2560 bytes lower, the last one at 0.
    std::uint8_t* target[4] = {reinterpret_cast<std::uint8_t*>(frame.Pixels.data()) +
                                   static_cast<std::ptrdiff_t>(height - 1) * rowBytes,
                               nullptr, nullptr, nullptr};
    const int targetStride[4] = {-rowBytes, 0, 0, 0};
    Ffmpeg::sws_scale(context.scale, picture.data, picture.linesize, 0, height, target, targetStride);
    frame.Pixels.resize(pixelCount);
    Ffmpeg::av_frame_unref(context.picture);
    return true;
}

// The seek lands on a key frame at or before the start. The flushes come after it, dropping
// pictures and sound from the old place and letting codecs drained at the end accept packets
// again.
void VideoDecoder::Rewind() {
    Context& context = *_context;
    Ffmpeg::av_seek_frame(context.format, context.videoStream, context.startTime, AVSEEK_FLAG_BACKWARD);
    Ffmpeg::avcodec_flush_buffers(context.video);
    if (context.audio != nullptr) {
        Ffmpeg::avcodec_flush_buffers(context.audio);
    }
    // Without this DecodePicture would give up at the first EAGAIN instead of reading packets.
    context.endOfInput = false;
}

} // namespace Platform
