/*
 * Opens the FFmpeg libraries at run time and fills the table of function pointers behind the
 * wrappers. Load runs Resolve on first use, which opens each library and then looks up every
 * listed name. A missing library or function throws before a table is handed out, so callers do
 * not meet a half-filled one.
 */
#include "Platform/Media/Ffmpeg.h"

#include "Platform/Core/Exceptions.h"

#include <array>
#include <dlfcn.h>
#include <string>

extern "C" {
#include <libavutil/version.h>
}

namespace Platform::Ffmpeg {

namespace {

// By the major versions the headers were built for; a library stays loaded
// for the rest of the run, since the objects it made may outlive anyone.
void* Open(const std::string& name, int major) {
    const std::string library = "lib" + name + ".so." + std::to_string(major);
    // RTLD_NOW reports unresolved functions here instead of at a later call.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        throw IOException("FFmpeg's libraries cannot be loaded (" +
                          std::string(reason != nullptr ? reason : library) + ")");
    }
    return handle;
}

Functions Resolve() {
    const std::array handles{
        Open("avformat", LIBAVFORMAT_VERSION_MAJOR), Open("avcodec", LIBAVCODEC_VERSION_MAJOR),
        Open("avutil", LIBAVUTIL_VERSION_MAJOR), Open("swscale", LIBSWSCALE_VERSION_MAJOR),
        Open("swresample", LIBSWRESAMPLE_VERSION_MAJOR)};
    const auto find = [&handles](const char* name) {
        // The list does not say which library holds a name, so each is searched in turn.
        for (void* handle : handles) {
            if (void* symbol = dlsym(handle, name)) {
                return symbol;
            }
        }
        throw IOException(std::string("FFmpeg's libraries have no function ") + name);
    };
    Functions functions;
#define PLATFORM_FFMPEG_RESOLVE(name) functions.name = reinterpret_cast<decltype(&::name)>(find(#name));
    PLATFORM_FFMPEG_FUNCTIONS(PLATFORM_FFMPEG_RESOLVE)
#undef PLATFORM_FFMPEG_RESOLVE
    functions.av_log_set_level(AV_LOG_ERROR);
    return functions;
}

} // namespace

const Functions& Load() {
    // The language lets one thread initialise the static while others wait; a throw leaves it
    // uninitialised.
    static const Functions functions = Resolve();
    return functions;
}

} // namespace Platform::Ffmpeg
