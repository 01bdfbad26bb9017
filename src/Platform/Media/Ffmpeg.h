/*
 * One macro list drives the whole scheme: it is expanded into a table of function pointers, into
 * wrapper templates of the same names, and by the loader into the lookups that fill the table. A
 * call such as Ffmpeg::av_frame_alloc() enters its wrapper, gets the table from Load and goes
 * through the pointer into the library. Callers need no set-up step, but the first wrapper they
 * use may throw IOException. To make another function callable, add its name to the list, provided
 * that one of the opened libraries exports it; inline helpers such as av_q2d are called directly.
 */
#pragma once

// FFmpeg's format, codec, scaling and resampling libraries bring some eighty
// shared libraries with them (codecs, network protocols, hardware video
// interfaces) that every start would pay for in linking time and memory,
// though only playback, the music and the camera use them. So the media
// layer does not link them: it loads them on first use and calls them
// through Ffmpeg::name(...), with the signatures of FFmpeg's own headers.
// Any thread.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <utility>

// Every FFmpeg function the media layer calls (the inline ones of the
// headers need no library).
#define PLATFORM_FFMPEG_FUNCTIONS(X)                                                                         \
    X(av_channel_layout_copy)                                                                                \
    X(av_channel_layout_default)                                                                             \
    X(av_channel_layout_uninit)                                                                              \
    X(av_dict_free)                                                                                          \
    X(av_dict_set)                                                                                           \
    X(av_find_best_stream)                                                                                   \
    X(av_find_input_format)                                                                                  \
    X(av_frame_alloc)                                                                                        \
    X(av_frame_free)                                                                                         \
    X(av_frame_get_buffer)                                                                                   \
    X(av_frame_make_writable)                                                                                \
    X(av_frame_unref)                                                                                        \
    X(av_interleaved_write_frame)                                                                            \
    X(av_log_set_level)                                                                                      \
    X(av_packet_alloc)                                                                                       \
    X(av_packet_free)                                                                                        \
    X(av_packet_rescale_ts)                                                                                  \
    X(av_packet_unref)                                                                                       \
    X(av_read_frame)                                                                                         \
    X(av_seek_frame)                                                                                         \
    X(av_strerror)                                                                                           \
    X(av_write_trailer)                                                                                      \
    X(avcodec_alloc_context3)                                                                                \
    X(avcodec_find_decoder)                                                                                  \
    X(avcodec_find_encoder)                                                                                  \
    X(avcodec_flush_buffers)                                                                                 \
    X(avcodec_free_context)                                                                                  \
    X(avcodec_open2)                                                                                         \
    X(avcodec_parameters_from_context)                                                                       \
    X(avcodec_parameters_to_context)                                                                         \
    X(avcodec_receive_frame)                                                                                 \
    X(avcodec_receive_packet)                                                                                \
    X(avcodec_send_frame)                                                                                    \
    X(avcodec_send_packet)                                                                                   \
    X(avformat_alloc_context)                                                                                \
    X(avformat_alloc_output_context2)                                                                        \
    X(avformat_close_input)                                                                                  \
    X(avformat_find_stream_info)                                                                             \
    X(avformat_free_context)                                                                                 \
    X(avformat_new_stream)                                                                                   \
    X(avformat_open_input)                                                                                   \
    X(avformat_write_header)                                                                                 \
    X(avio_closep)                                                                                           \
    X(avio_open)                                                                                             \
    X(swr_alloc_set_opts2)                                                                                   \
    X(swr_convert)                                                                                           \
    X(swr_free)                                                                                              \
    X(swr_get_out_samples)                                                                                   \
    X(swr_init)                                                                                              \
    X(sws_freeContext)                                                                                       \
    X(sws_getCachedContext)                                                                                  \
    X(sws_getContext)                                                                                        \
    X(sws_isSupportedInput)                                                                                  \
    X(sws_scale)

namespace Platform::Ffmpeg {

// The table of loaded functions, with one pointer for each name in the list. The pointers are null
// only while the loader is filling them: a name that cannot be found throws, so a table returned
// by Load is complete. It is handed out as const and does not change afterwards, which lets
// several threads call through it without a lock. That covers only the table; the FFmpeg objects
// passed to the functions still follow FFmpeg's own threading rules.
struct Functions {
// For av_frame_free this gives a member av_frame_free of type void (*)(AVFrame**). The leading ::
// picks the global function from FFmpeg's header, not the member being declared. Since decltype
// does not evaluate its operand, naming the function here creates no link-time need for the
// library, yet the compiler still checks calls against the real signature.
#define PLATFORM_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    // The order of the list does not matter, because the loader fills each member by name.
    PLATFORM_FFMPEG_FUNCTIONS(PLATFORM_FFMPEG_POINTER)
#undef PLATFORM_FFMPEG_POINTER
};

// Loads the libraries and finds every function, once, and turns FFmpeg's
// notes about ordinary files off (its errors reach the callers anyway).
// Throws IOException naming what is missing, and tries again on the next
// call. Whatever frees FFmpeg objects calls it before making any, so that
// freeing never has to load.
const Functions& Load();

// Each wrapper forwards its arguments unchanged, and decltype(auto) returns exactly what the
// function returns, void included. Load runs on every call, but after the first success it only
// hands back the finished table. Because the argument types are deduced, a null pointer must be
// written as nullptr: a literal 0 would arrive as an int and not convert to a pointer. A braced
// list cannot be deduced either, so such a value needs a named variable or an explicit type. Being
// templates, the wrappers may be defined in a header that several sources include.
#define PLATFORM_FFMPEG_CALL(name)                                                                           \
    template <class... Arguments> decltype(auto) name(Arguments&&... arguments) {                            \
        return Load().name(std::forward<Arguments>(arguments)...);                                           \
    }
// This makes Ffmpeg::sws_scale and the rest. Callers in namespace Platform must write the Ffmpeg::
// prefix: without it the name means the global function of FFmpeg's header, which compiles just as
// well but needs the library at link time.
PLATFORM_FFMPEG_FUNCTIONS(PLATFORM_FFMPEG_CALL)
#undef PLATFORM_FFMPEG_CALL

} // namespace Platform::Ffmpeg
