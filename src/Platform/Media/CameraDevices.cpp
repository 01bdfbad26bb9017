/*
 * Keeps the process's list of camera sources and answers queries from it in the order they were
 * added. The file setters replace the whole list with one source, while the capture scan appends
 * to it. Sources are shared, so clearing the list does not destroy one that is still held
 * elsewhere.
 */
#include "Platform/Media/CameraDevices.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Media/CameraSourceCapture.h"
#include "Platform/Media/CameraSourceImage.h"
#include "Platform/Media/CameraSourceVideo.h"

#include <utility>

namespace Platform {

namespace {

std::vector<std::shared_ptr<CameraSource>>& Sources() {
    static std::vector<std::shared_ptr<CameraSource>> sources;
    return sources;
}

} // namespace

std::vector<CameraDevice> CameraDevices::Devices() {
    std::vector<CameraDevice> devices;
    for (const auto& source : Sources()) {
        devices.push_back(source->Device());
    }
    return devices;
}

std::shared_ptr<CameraSource> CameraDevices::FindSource(std::string_view name) {
    for (const auto& source : Sources()) {
        // Names need not be unique; the source added first wins.
        if (name.empty() || source->Device().Name == name) {
            return source;
        }
    }
    return nullptr;
}

void CameraDevices::AddSource(std::shared_ptr<CameraSource> source) {
    ThrowIfNull(source, "source");
    Sources().push_back(std::move(source));
}

void CameraDevices::ClearSources() {
    Sources().clear();
}

void CameraDevices::SetSourceImage(const std::filesystem::path& path) {
    // Built before the list is cleared, so a file that cannot be read throws while the old cameras
    // are still listed.
    auto source = std::make_shared<CameraSourceImage>(path);
    ClearSources();
    AddSource(std::move(source));
}

void CameraDevices::SetSourceVideo(const std::filesystem::path& path) {
    // The same order as for an image: build first, then clear.
    auto source = std::make_shared<CameraSourceVideo>(path);
    ClearSources();
    AddSource(std::move(source));
}

void CameraDevices::AddCaptureDevices() {
    for (auto& path : CameraSourceCapture::ListDevices()) {
        AddSource(std::make_shared<CameraSourceCapture>(std::move(path)));
    }
}

} // namespace Platform
