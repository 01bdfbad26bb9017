#pragma once

// The cameras the platform offers: the capture devices the player adds at
// start, or a file camera it sets from its options; tests add synthetic
// ones. With none the list is empty. Main thread only.

#include "Platform/Media/CameraDevice.h"
#include "Platform/Media/CameraSource.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Platform {

class CameraDevices {
public:
    CameraDevices() = delete;

    // The cameras in the order their sources were added.
    static std::vector<CameraDevice> Devices();

    // The source of the camera named `name`, the first camera for an empty
    // name (the platform's default), null when there is no such camera.
    static std::shared_ptr<CameraSource> FindSource(std::string_view name);

    // Adds a camera after the ones already listed; a null source is refused
    // with ArgumentNullException ("source").
    static void AddSource(std::shared_ptr<CameraSource> source);
    // Forgets every camera; textures already made keep their source.
    static void ClearSources();

    // The player's entry points: the one camera becomes a still picture or a
    // looping video read from `path`. Throw IOException when the file cannot
    // be read, and leave the list unchanged then.
    static void SetSourceImage(const std::filesystem::path& path);
    static void SetSourceVideo(const std::filesystem::path& path);
    // The player's entry point when no file camera is asked for: adds a
    // camera for each capture device present now, after the ones listed.
    // Nothing is opened until a camera plays; no device adds nothing.
    static void AddCaptureDevices();
};

} // namespace Platform
