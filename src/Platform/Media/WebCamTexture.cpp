/*
 * Shows a camera's frames as a texture. Play starts the source and subscribes to the Update phase;
 * from then on each update advances the source and TakeFrame swaps in a new frame and uploads it.
 * The size, pixel and luminance readers all look at the one frame held in _frame, so they agree
 * with each other between updates. Stop ends the updates but keeps the frame, while Destroy lets
 * go of everything for good.
 */
#include "Platform/Media/WebCamTexture.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Media/CameraDevices.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Platform {

// The lookup reads the member, not the parameter, which has been moved from by then. This depends
// on _deviceName being declared before _source.
WebCamTexture::WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight)
    : _deviceName(std::move(deviceName)), _requestedWidth(requestedWidth), _requestedHeight(requestedHeight),
      _source(CameraDevices::FindSource(_deviceName)) {}

WebCamTexture::~WebCamTexture() {
    // The update handler captures `this`, so the subscription must end before the object does.
    Stop();
}

int WebCamTexture::Width() const {
    return _frame ? _frame->Width : 0;
}

int WebCamTexture::Height() const {
    return _frame ? _frame->Height : 0;
}

void WebCamTexture::Play() {
    if (_destroyed) {
        throw ObjectDisposedException("The camera texture was destroyed.");
    }
    if (_playing) {
        return;
    }
    // Set even without a camera, so IsPlaying reports true while the picture stays empty.
    _playing = true;
    if (!_source) {
        return;
    }
    _source->Start(_requestedWidth, _requestedHeight);
    TakeFrame();
    _update = PlayerLoop::Current().AddPhaseHandler(PlayerLoopPhase::Update, [this] {
        _source->Advance(PlayerLoop::Current().UnscaledDeltaTime());
        TakeFrame();
    });
}

void WebCamTexture::Stop() {
    if (!_playing) {
        return;
    }
    _playing = false;
    // The handler goes first, so no update advances a source that has been stopped.
    _update.Dispose();
    if (_source) {
        _source->Stop();
    }
}

int WebCamTexture::VideoRotationAngle() const {
    return _source ? _source->VideoRotationAngle() : 0;
}

bool WebCamTexture::VideoVerticallyMirrored() const {
    return _source && _source->VideoVerticallyMirrored();
}

void WebCamTexture::GetPixels32(std::span<Color32> colors) const {
    const std::size_t count = static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height());
    // Before the first frame the count is 0, so only an empty buffer is accepted then.
    if (colors.size() != count) {
        throw ArgumentException("The buffer does not hold one pixel per pixel of the frame.", "colors");
    }
    if (_frame) {
        std::copy(_frame->Pixels.begin(), _frame->Pixels.end(), colors.begin());
    }
}

std::span<const Color32> WebCamTexture::Pixels() const {
    if (!_frame) {
        return {};
    }
    return _frame->Pixels;
}

void WebCamTexture::SetLuminanceWanted(bool wanted) {
    _luminanceWanted = wanted;
    if (_source) {
        _source->SetLuminanceWanted(wanted);
    }
}

std::span<const std::uint8_t> WebCamTexture::Luminance() const {
    // A frame made without luminance fails the size test and gives an empty span, which can happen
    // just after luminance was asked for.
    if (!_frame ||
        _frame->Luminance.size() != static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height())) {
        return {};
    }
    return _frame->Luminance;
}

void WebCamTexture::Destroy() {
    // Must run while _source is still set: the update handler uses it without a null check, and
    // Stop removes that handler. A second Destroy finds nothing left to release.
    Stop();
    if (_source && _luminanceWanted) {
        _source->SetLuminanceWanted(false);
    }
    if (_picture) {
        _picture->Destroy();
        _picture.reset();
    }
    _frame.reset();
    _source.reset();
    _destroyed = true;
}

void WebCamTexture::TakeFrame() {
    std::shared_ptr<const CameraFrame> frame = _source->CurrentFrame();
    // Comparing pointers is enough to spot a frame already shown, which saves uploading the same
    // pixels again.
    if (!frame || frame == _frame) {
        return;
    }
    _frame = std::move(frame);
    if (!_picture) {
        _picture = Texture2D::Create(_frame->Width, _frame->Height);
    } else if (_picture->Width() != _frame->Width || _picture->Height() != _frame->Height) {
        // A size change alters the existing texture instead of replacing it, so handles given out
        // by Texture() keep showing the camera.
        _picture->Reinitialize(_frame->Width, _frame->Height);
    }
    _picture->SetPixels(_frame->Pixels);
    _picture->Apply(false);
}

} // namespace Platform
