/*
 * Paints, converts, encodes and muxes one video per call. Setup follows a fixed order: container,
 * encoders with their streams, output file, header. Then each turn of the loop has one picture
 * painted in RGBA, converts it to YUV 4:2:0 and encodes it, followed by enough tone to reach the
 * same point in time. Finally the encoders are flushed and the trailer is written. One local
 * Output holds the FFmpeg objects, so an exception at any step frees what exists by then.
 */
#include "Platform/Media/VideoWriter.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Media/FfmpegSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

namespace Platform {

namespace {

// Also the denominator of the audio time base, so one tick is one sample and sound timestamps are
// plain sample counts.
constexpr int ToneSampleRate = 44100;

// Owns the FFmpeg objects of one call. Fields start null and are filled step by step; the FFmpeg
// free functions accept null, so the destructor works after a failure at any point of the setup.
struct Output {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scale = nullptr;
    bool fileOpen = false;

    // Has to come before the first wrapped FFmpeg call, which is why Write creates its Output
    // ahead of everything else it does with the library.
    Output() { Ffmpeg::Load(); }
    ~Output() {
        Ffmpeg::sws_freeContext(scale);
        Ffmpeg::av_packet_free(&packet);
        Ffmpeg::av_frame_free(&sound);
        Ffmpeg::av_frame_free(&picture);
        Ffmpeg::avcodec_free_context(&audio);
        Ffmpeg::avcodec_free_context(&video);
        // The I/O handle hangs off the format context, so it is closed before the context is
        // freed. The flag limits this to a handle that avio_open really opened.
        if (format != nullptr && fileOpen) {
            Ffmpeg::avio_closep(&format->pb);
        }
        Ffmpeg::avformat_free_context(format);
    }
};

// Never returns, so callers can go on after a failed check without an else. The exception unwinds
// Write, and that runs the Output destructor.
[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& reason) {
    throw IOException("Cannot write the video '" + path.string() + "': " + reason);
}

// Sends one frame (null to flush) and writes every packet that comes out.
void Encode(const std::filesystem::path& path, Output& output, AVCodecContext* codec, AVStream* stream,
            AVFrame* frame) {
    if (Ffmpeg::avcodec_send_frame(codec, frame) < 0) {
        Fail(path, "encoding failed");
    }
    // One frame in does not mean one packet out: an encoder may hold frames back and hand over
    // several packets later. The loop ends at the first nonzero result, which is the usual sign
    // that the encoder wants more input or is drained.
    while (Ffmpeg::avcodec_receive_packet(codec, output.packet) == 0) {
        // Without a duration the container cuts the last picture off.
        if (output.packet->duration == 0 && codec == output.video) {
            // The packet is still in codec ticks of 1/FramesPerSecond here, so 1 is exactly one
            // picture. This has to happen before the rescaling below.
            output.packet->duration = 1;
        }
        // avformat_write_header may replace the stream's time base, so it is read here for each
        // packet. If the muxer chose 1/12800, picture 3 at 25 pictures per second would move from
        // 3 to 1536.
        Ffmpeg::av_packet_rescale_ts(output.packet, codec->time_base, stream->time_base);
        output.packet->stream_index = stream->index;
        // The muxer takes over the packet's data and leaves the packet blank, so the same one
        // serves the next round. Interleaving sorts pictures and sound by time, though they arrive
        // in bursts.
        if (Ffmpeg::av_interleaved_write_frame(output.format, output.packet) < 0) {
            Fail(path, "writing failed");
        }
    }
}

} // namespace

void VideoWriter::Write(const std::filesystem::path& path, const VideoWriterOptions& options,
                        const std::function<void(int frame, std::span<Color32> pixels)>& paint) {
    // YUV 4:2:0 stores one colour sample for each 2 × 2 block of pixels, hence the even sides. A
    // 160 × 90 picture has 80 × 45 colour samples. Bad options throw before FFmpeg is loaded or a
    // file is touched.
    if (options.Width < 2 || options.Height < 2 || options.Width % 2 != 0 || options.Height % 2 != 0) {
        throw ArgumentOutOfRangeException("options", "The picture size must be even and at least 2.");
    }
    if (options.FramesPerSecond < 1 || options.FrameCount < 1) {
        throw ArgumentOutOfRangeException("options", "The rate and the frame count must be at least 1.");
    }
    Output output;
    const std::string name = path.string();
    if (Ffmpeg::avformat_alloc_output_context2(&output.format, nullptr, nullptr, name.c_str()) < 0) {
        Fail(path, "unknown container");
    }
    const AVCodec* videoCodec = Ffmpeg::avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (videoCodec == nullptr) {
        Fail(path, "no MPEG-4 encoder");
    }
    output.videoStream = Ffmpeg::avformat_new_stream(output.format, nullptr);
    output.video = Ffmpeg::avcodec_alloc_context3(videoCodec);
    output.packet = Ffmpeg::av_packet_alloc();
    output.picture = Ffmpeg::av_frame_alloc();
    if (output.videoStream == nullptr || output.video == nullptr || output.packet == nullptr ||
        output.picture == nullptr) {
        Fail(path, "out of memory");
    }
    output.video->width = options.Width;
    output.video->height = options.Height;
    output.video->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one picture, so the frame index can be used directly as the timestamp.
    output.video->time_base = AVRational{1, options.FramesPerSecond};
    output.video->framerate = AVRational{options.FramesPerSecond, 1};
    output.video->bit_rate = options.BitRate;
    // At most one second of pictures between key frames, which keeps seeking in the clip quick.
    output.video->gop_size = options.FramesPerSecond;
    // Such containers keep the codec setup in the file header instead of in the stream. The
    // encoder reads this flag while opening, so it must be set before avcodec_open2.
    if ((output.format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        output.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    // The parameters are copied only after opening, because opening fills in the setup data that
    // the container header needs.
    if (Ffmpeg::avcodec_open2(output.video, videoCodec, nullptr) < 0 ||
        Ffmpeg::avcodec_parameters_from_context(output.videoStream->codecpar, output.video) < 0) {
        Fail(path, "the video encoder refused the options");
    }
    output.videoStream->time_base = output.video->time_base;

    // Zero and negative frequencies leave output.audio null, and the later steps test that pointer
    // to skip the sound.
    if (options.ToneFrequency > 0) {
        const AVCodec* audioCodec = Ffmpeg::avcodec_find_encoder(AV_CODEC_ID_AAC);
        output.audioStream =
            audioCodec != nullptr ? Ffmpeg::avformat_new_stream(output.format, nullptr) : nullptr;
        output.audio = audioCodec != nullptr ? Ffmpeg::avcodec_alloc_context3(audioCodec) : nullptr;
        output.sound = Ffmpeg::av_frame_alloc();
        if (output.audioStream == nullptr || output.audio == nullptr || output.sound == nullptr) {
            Fail(path, "no AAC encoder");
        }
        output.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        output.audio->sample_rate = ToneSampleRate;
        output.audio->bit_rate = 64'000;
        output.audio->time_base = AVRational{1, ToneSampleRate};
        Ffmpeg::av_channel_layout_default(&output.audio->ch_layout, 2);
        if ((output.format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
            output.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        if (Ffmpeg::avcodec_open2(output.audio, audioCodec, nullptr) < 0 ||
            Ffmpeg::avcodec_parameters_from_context(output.audioStream->codecpar, output.audio) < 0) {
            Fail(path, "the audio encoder refused the options");
        }
        output.audioStream->time_base = output.audio->time_base;
        output.sound->format = AV_SAMPLE_FMT_FLTP;
        output.sound->sample_rate = ToneSampleRate;
        // An AAC encoder takes a fixed number of samples per frame and reports it only once it is
        // open. The format, sample count and channel layout must all be set before
        // av_frame_get_buffer, which sizes the buffers from them.
        output.sound->nb_samples = output.audio->frame_size;
        Ffmpeg::av_channel_layout_copy(&output.sound->ch_layout, &output.audio->ch_layout);
        if (Ffmpeg::av_frame_get_buffer(output.sound, 0) < 0) {
            Fail(path, "out of memory");
        }
    }

    // Some formats do their own I/O and must not be given a file.
    if ((output.format->oformat->flags & AVFMT_NOFILE) == 0) {
        if (Ffmpeg::avio_open(&output.format->pb, name.c_str(), AVIO_FLAG_WRITE) < 0) {
            Fail(path, "the file cannot be created");
        }
        output.fileOpen = true;
    }
    if (Ffmpeg::avformat_write_header(output.format, nullptr) < 0) {
        Fail(path, "the header cannot be written");
    }

    output.picture->format = AV_PIX_FMT_YUV420P;
    output.picture->width = options.Width;
    output.picture->height = options.Height;
    if (Ffmpeg::av_frame_get_buffer(output.picture, 0) < 0) {
        Fail(path, "out of memory");
    }
    output.scale =
        Ffmpeg::sws_getContext(options.Width, options.Height, AV_PIX_FMT_RGBA, options.Width, options.Height,
                               AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (output.scale == nullptr) {
        Fail(path, "no colour conversion");
    }
    // One buffer serves the whole clip, so `paint` finds its previous picture in it and must
    // overwrite whatever should change.
    std::vector<Color32> pixels(static_cast<std::size_t>(options.Width) *
                                static_cast<std::size_t>(options.Height));
    const double clipSeconds = static_cast<double>(options.FrameCount) / options.FramesPerSecond;
    std::int64_t soundSamples = 0;
    const auto totalSamples = static_cast<std::int64_t>(clipSeconds * ToneSampleRate);

    for (int frame = 0; frame < options.FrameCount; ++frame) {
        paint(frame, pixels);
        // The encoder may still hold a reference to the last picture's buffer. This call then
        // gives the frame a buffer of its own, so the conversion does not change a picture that is
        // still being encoded.
        if (Ffmpeg::av_frame_make_writable(output.picture) < 0) {
            Fail(path, "out of memory");
        }
        // The cast relies on Color32 being four bytes in the order red, green, blue, alpha,
        // matching AV_PIX_FMT_RGBA and the stride of Width × 4.
        const auto* source = reinterpret_cast<const std::uint8_t*>(pixels.data());
        const int sourceStride = options.Width * 4;
        Ffmpeg::sws_scale(output.scale, &source, &sourceStride, 0, options.Height, output.picture->data,
                          output.picture->linesize);
        output.picture->pts = frame;
        Encode(path, output, output.video, output.videoStream, output.picture);

        // The sound keeps up with the pictures written so far.
        const auto due = static_cast<std::int64_t>(static_cast<double>(frame + 1) / options.FramesPerSecond *
                                                   ToneSampleRate);
        // Sound goes out in whole encoder frames, so it can run ahead of the pictures by part of a
        // frame. At 25 pictures per second the first picture makes about 1764 samples due; with
        // 1024 samples per frame, two frames are sent and the count stands at 2048.
        while (output.audio != nullptr && soundSamples < std::min(due, totalSamples)) {
            if (Ffmpeg::av_frame_make_writable(output.sound) < 0) {
                Fail(path, "out of memory");
            }
            for (int sample = 0; sample < output.sound->nb_samples; ++sample) {
                // The time counts from the start of the clip, not of the frame, so the wave
                // continues without a jump, and a click, at frame borders.
                const double time = static_cast<double>(soundSamples + sample) / ToneSampleRate;
                const auto value =
                    static_cast<float>(0.2 * std::sin(2 * std::numbers::pi * options.ToneFrequency * time));
                for (int channel = 0; channel < 2; ++channel) {
                    // The sample format is planar: each channel has its own array. Both get the
                    // same value, at a fifth of full volume.
                    reinterpret_cast<float*>(output.sound->data[channel])[sample] = value;
                }
            }
            output.sound->pts = soundSamples;
            soundSamples += output.sound->nb_samples;
            Encode(path, output, output.audio, output.audioStream, output.sound);
        }
    }
    // A null frame makes the encoder give up the packets it still holds. Both flushes must come
    // before the trailer, after which no packet can be written.
    Encode(path, output, output.video, output.videoStream, nullptr);
    if (output.audio != nullptr) {
        Encode(path, output, output.audio, output.audioStream, nullptr);
    }
    if (Ffmpeg::av_write_trailer(output.format) < 0) {
        Fail(path, "the trailer cannot be written");
    }
}

} // namespace Platform
