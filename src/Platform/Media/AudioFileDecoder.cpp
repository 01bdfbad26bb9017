/*
 * Reads a sound file from start to end: FFmpeg demuxes packets, decodes them to frames and
 * converts those to interleaved floats appended to one clip. Decoding owns the FFmpeg objects, so
 * each failure can simply throw and leave the cleanup to its destructor. AudioClipAsset adds a
 * cache that runs the decoder on first use and shares the result.
 */
#include "Platform/Media/AudioFileDecoder.h"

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
}

namespace Platform {

namespace {

struct Decoding {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwrContext* resample = nullptr;

    // FFmpeg must be loaded before any call through it. If this throws, the destructor does not
    // run, so nothing is freed through an unloaded library.
    Decoding() { Ffmpeg::Load(); }
    // The free functions accept members that are still null, so this works from whatever step
    // decoding stopped at.
    ~Decoding() {
        Ffmpeg::swr_free(&resample);
        Ffmpeg::av_frame_free(&frame);
        Ffmpeg::av_packet_free(&packet);
        Ffmpeg::avcodec_free_context(&codec);
        Ffmpeg::avformat_close_input(&format);
    }
};

} // namespace

AudioClip DecodeAudioFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    const auto fail = [&name](const std::string& reason) {
        throw IOException("Cannot decode the sound '" + name + "': " + reason);
    };
    Decoding decoding;
    if (const int error = Ffmpeg::avformat_open_input(&decoding.format, name.c_str(), nullptr, nullptr);
        error < 0) {
        fail(FfmpegSupport::ErrorText(error));
    }
    if (const int error = Ffmpeg::avformat_find_stream_info(decoding.format, nullptr); error < 0) {
        fail(FfmpegSupport::ErrorText(error));
    }
    const AVCodec* decoder = nullptr;
    const int stream = Ffmpeg::av_find_best_stream(decoding.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || decoder == nullptr) {
        fail("no sound stream");
    }
    decoding.codec = Ffmpeg::avcodec_alloc_context3(decoder);
    if (decoding.codec == nullptr || Ffmpeg::avcodec_parameters_to_context(
                                         decoding.codec, decoding.format->streams[stream]->codecpar) < 0) {
        fail("the sound stream cannot be decoded");
    }
    // Keeps the decoder from starting worker threads of its own.
    decoding.codec->thread_count = 1;
    if (Ffmpeg::avcodec_open2(decoding.codec, decoder, nullptr) < 0) {
        fail("the sound stream cannot be decoded");
    }
    AudioClip clip;
    clip.SampleRate = decoding.codec->sample_rate;
    // A mono file stays mono and anything wider becomes stereo: 6 channels give 2.
    clip.Channels = std::clamp(decoding.codec->ch_layout.nb_channels, 1, 2);
    if (clip.SampleRate < 1) {
        fail("the sound has no sample rate");
    }
    AVChannelLayout layout{};
    Ffmpeg::av_channel_layout_default(&layout, clip.Channels);
    // Input and output share one rate, so only the sample format and channel layout change.
    const int configured = Ffmpeg::swr_alloc_set_opts2(
        &decoding.resample, &layout, AV_SAMPLE_FMT_FLT, clip.SampleRate, &decoding.codec->ch_layout,
        decoding.codec->sample_fmt, clip.SampleRate, 0, nullptr);
    // The resampler has its own copy of the layout by now, so this one is released before either
    // failure can throw.
    Ffmpeg::av_channel_layout_uninit(&layout);
    if (configured < 0 || Ffmpeg::swr_init(decoding.resample) < 0) {
        fail("the sound's sample format cannot be converted");
    }
    decoding.packet = Ffmpeg::av_packet_alloc();
    decoding.frame = Ffmpeg::av_frame_alloc();
    if (decoding.packet == nullptr || decoding.frame == nullptr) {
        fail("out of memory");
    }
    const std::int64_t duration = decoding.format->duration;
    // An unknown duration is not positive and skips the reserve, which only saves reallocations.
    // Duration is in microseconds: 2,000,000 at 44,100 Hz in stereo reserves 88,201 × 2 samples.
    if (duration > 0) {
        clip.Samples.reserve(static_cast<std::size_t>(duration * clip.SampleRate / AV_TIME_BASE + 1) *
                             static_cast<std::size_t>(clip.Channels));
    }

    // Appends the frames the decoder has ready and stops when it wants more input or has ended.
    const auto drain = [&] {
        while (Ffmpeg::avcodec_receive_frame(decoding.codec, decoding.frame) == 0) {
            const int capacity = Ffmpeg::swr_get_out_samples(decoding.resample, decoding.frame->nb_samples);
            if (capacity > 0) {
                const std::size_t offset = clip.Samples.size();
                // Room is made for the upper bound, then cut to what was written. With 2,048
                // samples present, a capacity of 1,056 in stereo grows the list to 4,160, and
                // 1,024 converted frames cut it to 4,096.
                clip.Samples.resize(offset + static_cast<std::size_t>(capacity * clip.Channels));
                auto* output = reinterpret_cast<std::uint8_t*>(clip.Samples.data() + offset);
                const int converted =
                    Ffmpeg::swr_convert(decoding.resample, &output, capacity,
                                        const_cast<const std::uint8_t**>(decoding.frame->extended_data),
                                        decoding.frame->nb_samples);
                // A failed conversion counts as zero frames, which restores the old size.
                clip.Samples.resize(offset +
                                    static_cast<std::size_t>(std::max(converted, 0) * clip.Channels));
            }
            Ffmpeg::av_frame_unref(decoding.frame);
        }
    };
    while (Ffmpeg::av_read_frame(decoding.format, decoding.packet) >= 0) {
        // Packets of other streams, such as cover art, and packets the decoder refuses are passed
        // over.
        if (decoding.packet->stream_index == stream &&
            Ffmpeg::avcodec_send_packet(decoding.codec, decoding.packet) == 0) {
            drain();
        }
        Ffmpeg::av_packet_unref(decoding.packet);
    }
    // A null packet tells the decoder that the input has ended, so it releases the frames it still
    // holds back.
    Ffmpeg::avcodec_send_packet(decoding.codec, nullptr);
    drain();
    if (clip.Samples.empty()) {
        fail("no sound in the file");
    }
    return clip;
}

std::shared_ptr<const AudioClip> AudioClipAsset::Load() const {
    // The lock is held through the decoding, so threads asking at the same time wait for one
    // decode instead of each starting their own. A throw leaves _clip null, and the next call
    // tries the file again.
    std::lock_guard lock(_mutex);
    if (!_clip) {
        _clip = std::make_shared<const AudioClip>(DecodeAudioFile(_path));
    }
    return _clip;
}

} // namespace Platform
