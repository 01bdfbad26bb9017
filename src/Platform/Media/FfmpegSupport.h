#pragma once

// Small helpers every FFmpeg user of the media layer shares. Any thread.

#include <string>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace Platform::FfmpegSupport {

// FFmpeg's text for an error code.
inline std::string ErrorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof(text));
    return text;
}

// FFmpeg's notes about ordinary files would flood the log; its errors reach
// the callers as exceptions or logged refusals anyway. Process-wide, once.
inline void QuietLibraryLog() {
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    static_cast<void>(quiet);
}

} // namespace Platform::FfmpegSupport
