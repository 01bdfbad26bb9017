#pragma once

// Small helpers every FFmpeg user of the media layer shares. Any thread.

#include "Platform/Media/Ffmpeg.h"

#include <string>

namespace Platform::FfmpegSupport {

// FFmpeg's text for an error code.
inline std::string ErrorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Ffmpeg::av_strerror(error, text, sizeof(text));
    return text;
}

} // namespace Platform::FfmpegSupport
