/*
 * Plays a video4linux2 capture device as a camera source. Start opens the device on the calling
 * thread and hands it to a reading thread, which decodes and converts each picture and publishes
 * it to _queue. Advance moves the newest published frame into _frame on the caller's side. The two
 * threads meet in the queue, the luminance flag and the stop token. Stop joins the reader, which
 * has to happen before the queue is cleared for a new run or the source is destroyed. Failures to
 * open or read are logged, not thrown.
 */
#include "Platform/Media/CameraSourceCapture.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Log/Debug.h"
#include "Platform/Media/FfmpegSupport.h"
#include "Platform/Media/FrameLuminance.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <string>
#include <sys/ioctl.h>
#include <system_error>
#include <unistd.h>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/version_major.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace Platform {

namespace {

using FfmpegSupport::ErrorText;

constexpr const char* CaptureFormatName = "video4linux2";
// How long the reader waits before asking a device with no frame ready
// again; it bounds how long Stop waits too.
constexpr std::chrono::milliseconds PollInterval{5};

// The capture input of FFmpeg's device library, or why there is none.
struct CaptureInput {
    // Null exactly when Failure holds a reason.
    const AVInputFormat* Format = nullptr;
    std::string Failure;
};

// The device library brings some sixty shared libraries with it (screen
// grabbers, sound servers, speech voices), so it is loaded when a camera is
// first opened instead of at every start; it stays loaded, since the
// formats it registers live in it.
const CaptureInput& CaptureFormat() {
    // The static runs this once, even with several threads calling, and keeps the outcome. A
    // failure is kept too, so later calls report it without trying again.
    static const CaptureInput input = [] {
        try {
            Ffmpeg::Load();
        } catch (const IOException& error) {
            return CaptureInput{nullptr, error.what()};
        }
        // The major version of the headers is part of the library name, so a library with another
        // binary interface is not picked up.
        const std::string library = "libavdevice.so." + std::to_string(LIBAVDEVICE_VERSION_MAJOR);
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        auto* registerAll = handle != nullptr
                                ? reinterpret_cast<void (*)()>(dlsym(handle, "avdevice_register_all"))
                                : nullptr;
        if (registerAll == nullptr) {
            // Tells why dlopen failed or, when the library did load, why the symbol was not found.
            const char* reason = dlerror();
            return CaptureInput{nullptr, "FFmpeg's device library cannot be loaded (" +
                                             std::string(reason != nullptr ? reason : library) + ")"};
        }
        // The lookup below finds device inputs only after this registration.
        registerAll();
        const AVInputFormat* format = Ffmpeg::av_find_input_format(CaptureFormatName);
        return CaptureInput{format, format != nullptr ? "" : "the device library has no video4linux2 input"};
    }();
    return input;
}

// True when the device at `path` says it captures video.
bool CanCapture(const std::filesystem::path& path) {
    // Opened just for the query and closed again; a device that cannot be opened counts as no
    // camera.
    const int device = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (device < 0) {
        return false;
    }
    v4l2_capability capability{};
    int result = 0;
    // A signal can interrupt the call before it has an answer, so it is repeated then.
    do {
        result = ioctl(device, VIDIOC_QUERYCAP, &capability);
    } while (result < 0 && errno == EINTR);
    close(device);
    if (result < 0) {
        return false;
    }
    // One piece of hardware can have several device nodes. `capabilities` describes the hardware
    // as a whole and `device_caps` the opened node, so the node's own value is preferred where the
    // driver supplies it. Otherwise a node that delivers only metadata would pass as a camera.
    const std::uint32_t capabilities = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) != 0
                                           ? capability.device_caps
                                           : capability.capabilities;
    return (capabilities & V4L2_CAP_VIDEO_CAPTURE) != 0;
}

void LogFailure(const std::filesystem::path& path, const std::string& reason) {
    Debug::LogError("Cannot use the camera '" + path.string() + "': " + reason);
}

// Accepts "video0" and "video12", but not "video" alone or "video1a".
bool IsVideoDeviceName(const std::string& name) {
    constexpr std::string_view prefix = "video";
    return name.size() > prefix.size() && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char character) { return character >= '0' && character <= '9'; });
}

} // namespace

CaptureFrameConverter::~CaptureFrameConverter() {
    // Without a conversion FFmpeg may never have been loaded.
    if (_scale != nullptr) {
        Ffmpeg::sws_freeContext(_scale);
    }
}

// Converts one decoded picture to RGBA at its own size, and to luminance when asked. Null means
// the picture cannot be converted, and the reader then skips it.
std::shared_ptr<const CameraFrame> CaptureFrameConverter::Convert(const AVFrame& picture,
                                                                  bool withLuminance) {
    const int width = picture.width;
    const int height = picture.height;
    const auto format = static_cast<AVPixelFormat>(picture.format);
    if (width < 1 || height < 1 || picture.data[0] == nullptr || Ffmpeg::sws_isSupportedInput(format) == 0) {
        return nullptr;
    }
    // Reuses the context while size and format stay the same and replaces it when either changes,
    // so _scale has to take the returned pointer.
    _scale = Ffmpeg::sws_getCachedContext(_scale, width, height, format, width, height, AV_PIX_FMT_RGBA,
                                          SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (_scale == nullptr) {
        return nullptr;
    }

    auto frame = std::make_shared<CameraFrame>();
    frame->Width = width;
    frame->Height = height;
    frame->Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Writing from the last row upwards turns the device's top-first rows
    // into the bottom-first order of textures.
    const int stride = width * static_cast<int>(sizeof(Color32));
    // For a picture 4 pixels wide and 3 high the stride is 16 bytes: writing starts at byte 32 and
    // steps back to 16 and then 0.
    std::uint8_t* target[4] = {reinterpret_cast<std::uint8_t*>(frame->Pixels.data()) +
                                   static_cast<std::ptrdiff_t>(height - 1) * stride,
                               nullptr, nullptr, nullptr};
    const int targetStride[4] = {-stride, 0, 0, 0};
    // Pictures with more than one plane are converted whole, because the bands below move only the
    // first plane's pointer. Without luminance there is nothing to gain from bands.
    if (!withLuminance || picture.data[1] != nullptr) {
        // The result is the number of rows written; fewer than the height would leave part of the
        // frame blank.
        if (Ffmpeg::sws_scale(_scale, picture.data, picture.linesize, 0, height, target, targetStride) !=
            height) {
            return nullptr;
        }
        if (withLuminance) {
            frame->Luminance.resize(frame->Pixels.size());
            ConvertFrameToLuminance(frame->Pixels, width, height, frame->Luminance);
        }
        return frame;
    }
    // A picture of one plane converts band by band, and each band's
    // luminance is made while the band is still in cache.
    constexpr int BandRows = 16;
    frame->Luminance.resize(frame->Pixels.size());
    const auto rowLength = static_cast<std::size_t>(width);
    int converted = 0;
    for (int top = 0; top < height; top += BandRows) {
        // The last band may be shorter: 40 rows give bands of 16, 16 and 8.
        const int rows = std::min(BandRows, height - top);
        // The source pointer moves to the band's first row, while the target stays at the start of
        // the whole picture, since `top` tells the scaler where the band belongs.
        const std::uint8_t* band[4] = {picture.data[0] +
                                           static_cast<std::ptrdiff_t>(top) * picture.linesize[0],
                                       nullptr, nullptr, nullptr};
        converted += Ffmpeg::sws_scale(_scale, band, picture.linesize, top, rows, target, targetStride);
        for (int row = top; row < top + rows; ++row) {
            // Pixels are stored bottom row first and luminance top row first, so the row is
            // mirrored on the reading side. With 40 rows, luminance row 0 comes from pixel row 39.
            ConvertToLuminance(frame->Pixels.data() + static_cast<std::size_t>(height - 1 - row) * rowLength,
                               frame->Luminance.data() + static_cast<std::size_t>(row) * rowLength,
                               rowLength);
        }
    }
    if (converted != height) {
        return nullptr;
    }
    return frame;
}

// Replaces a frame nobody has taken yet, so a slow consumer skips pictures and no backlog builds
// up.
void CaptureFrameQueue::Publish(std::shared_ptr<const CameraFrame> frame) {
    std::lock_guard lock(_mutex);
    _newest = std::move(frame);
}

std::shared_ptr<const CameraFrame> CaptureFrameQueue::Take() {
    std::lock_guard lock(_mutex);
    // Leaves the queue empty, so a frame is handed out once and null means nothing new has
    // arrived.
    return std::exchange(_newest, nullptr);
}

void CaptureFrameQueue::Clear() {
    Take();
}

// An open device with its decoder; owned by the reading thread once
// reading starts.
struct CameraSourceCapture::Capture {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* picture = nullptr;
    int stream = -1;
    CaptureFrameConverter converter;

    // Also cleans up after an Open that stopped halfway, as the members it did not reach are still
    // null.
    ~Capture() {
        Ffmpeg::av_frame_free(&picture);
        Ffmpeg::av_packet_free(&packet);
        Ffmpeg::avcodec_free_context(&codec);
        Ffmpeg::avformat_close_input(&format);
    }

    // Empty on success, else why the device cannot be used.
    std::string Open(const std::filesystem::path& path, int width, int height) {
        const CaptureInput& capture = CaptureFormat();
        if (capture.Format == nullptr) {
            return capture.Failure;
        }
        const AVInputFormat* input = capture.Format;
        // Allocated here instead of by avformat_open_input, because the flag has to be set before
        // the device is opened.
        format = Ffmpeg::avformat_alloc_context();
        if (format == nullptr) {
            return "out of memory";
        }
        // Without it a read blocks until the device delivers, and a stalled
        // device would hold Stop forever.
        format->flags |= AVFMT_FLAG_NONBLOCK;
        AVDictionary* options = nullptr;
        // The size is passed on only when both sides are positive; otherwise the device input
        // chooses.
        if (width > 0 && height > 0) {
            Ffmpeg::av_dict_set(&options, "video_size",
                                (std::to_string(width) + "x" + std::to_string(height)).c_str(), 0);
        }
        // On failure this frees the context and sets `format` to null, so the destructor does not
        // free it twice.
        const int opened = Ffmpeg::avformat_open_input(&format, path.c_str(), input, &options);
        // Holds whatever options the input did not use, and is needed on both outcomes.
        Ffmpeg::av_dict_free(&options);
        if (opened < 0) {
            return ErrorText(opened);
        }
        const AVCodec* decoder = nullptr;
        stream = Ffmpeg::av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || decoder == nullptr) {
            return "no video stream it can decode";
        }
        codec = Ffmpeg::avcodec_alloc_context3(decoder);
        packet = Ffmpeg::av_packet_alloc();
        picture = Ffmpeg::av_frame_alloc();
        if (codec == nullptr || packet == nullptr || picture == nullptr) {
            return "out of memory";
        }
        if (const int error = Ffmpeg::avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
            error < 0) {
            return ErrorText(error);
        }
        if (const int error = Ffmpeg::avcodec_open2(codec, decoder, nullptr); error < 0) {
            return ErrorText(error);
        }
        return {};
    }

    // The reading thread: runs until stop is requested or the device fails.
    void Read(const std::stop_token& token, CaptureFrameQueue& queue,
              const std::atomic<bool>& luminanceWanted, const std::filesystem::path& path) {
        // Nothing else locks this mutex or notifies `wake`; they exist because an interruptible
        // wait needs them.
        std::mutex mutex;
        std::condition_variable_any wake;
        while (!token.stop_requested()) {
            const int read = Ffmpeg::av_read_frame(format, packet);
            if (read == AVERROR(EAGAIN)) {
                std::unique_lock lock(mutex);
                // The predicate stays false, so the wait ends after the interval or as soon as a
                // stop is requested.
                wake.wait_for(lock, token, PollInterval, [] { return false; });
                continue;
            }
            // Any other error ends the thread. The thread object stays joinable until Stop, and
            // frames already published remain available.
            if (read < 0) {
                LogFailure(path, read == AVERROR_EOF ? "the device stopped delivering" : ErrorText(read));
                return;
            }
            // A picture the decoder rejects is skipped; the next may do.
            if (packet->stream_index == stream && Ffmpeg::avcodec_send_packet(codec, packet) >= 0) {
                // One packet can yield no picture or several, so the decoder is emptied before the
                // next one is sent.
                while (Ffmpeg::avcodec_receive_frame(codec, picture) == 0) {
                    // The flag is read anew for each picture, so a change takes effect without a
                    // restart.
                    if (auto frame = converter.Convert(*picture, luminanceWanted)) {
                        queue.Publish(std::move(frame));
                    }
                    Ffmpeg::av_frame_unref(picture);
                }
            }
            // Each successful read fills the packet with a new reference, which is released here
            // for packets of other streams as well.
            Ffmpeg::av_packet_unref(packet);
        }
    }
};

std::vector<std::filesystem::path> CameraSourceCapture::ListDevices() {
    std::vector<std::filesystem::path> devices = ScanDeviceFolder("/dev");
    // Asks each device itself, since a matching name does not mean that the node captures video.
    std::erase_if(devices, [](const std::filesystem::path& path) { return !CanCapture(path); });
    return devices;
}

std::vector<std::filesystem::path>
CameraSourceCapture::ScanDeviceFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> devices;
    std::error_code error;
    // The error_code forms keep this from throwing on file system errors: a missing folder gives
    // an empty list, and an error midway ends the scan with the entries found so far.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code typeError;
        if (IsVideoDeviceName(entry->path().filename().string()) &&
            std::filesystem::is_character_file(entry->path(), typeError)) {
            devices.push_back(entry->path());
        }
    }
    // Directory order is unspecified, so sorting keeps the camera order stable between runs. Paths
    // compare as text, which puts video10 before video2.
    std::sort(devices.begin(), devices.end());
    return devices;
}

CameraSourceCapture::CameraSourceCapture(std::filesystem::path path) : _path(std::move(path)) {
    // The path serves as the camera's name, so that is what a lookup by name has to match.
    _device.Name = _path.string();
}

CameraSourceCapture::~CameraSourceCapture() {
    Stop();
}

void CameraSourceCapture::Start(int requestedWidth, int requestedHeight) {
    // The old reader must be gone before the queue is cleared, or it could still publish a frame
    // of the previous run. It also has to let go of the device before the same one is opened
    // again.
    Stop();
    _queue.Clear();
    std::error_code error;
    if (!std::filesystem::is_character_file(_path, error)) {
        LogFailure(_path, "not a capture device");
        return;
    }
    // Before the capture, whose way out frees FFmpeg objects.
    if (const CaptureInput& input = CaptureFormat(); input.Format == nullptr) {
        LogFailure(_path, input.Failure);
        return;
    }
    auto capture = std::make_unique<Capture>();
    // Opening happens before the thread exists, so a failure is logged here and `capture` releases
    // what it had acquired.
    if (const std::string failure = capture->Open(_path, requestedWidth, requestedHeight); !failure.empty()) {
        LogFailure(_path, failure);
        return;
    }
    // The thread owns the capture and closes the device when it ends. It reaches the queue, the
    // flag and the path through `this`, so the source must outlive it; the destructor's Stop sees
    // to that.
    _reader = std::jthread([this, capture = std::move(capture)](const std::stop_token& token) {
        capture->Read(token, _queue, _luminanceWanted, _path);
    });
}

void CameraSourceCapture::Stop() {
    // False before the first successful Start and after a join, so repeated calls do nothing.
    if (_reader.joinable()) {
        _reader.request_stop();
        _reader.join();
    }
}

void CameraSourceCapture::Advance(double) {
    // The device sets the pace, so the elapsed time is ignored. With nothing new in the queue the
    // previous frame stays current.
    if (auto frame = _queue.Take()) {
        _frame = std::move(frame);
    }
}

} // namespace Platform
