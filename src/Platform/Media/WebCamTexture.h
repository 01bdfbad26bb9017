#pragma once

// A live camera picture. Made for one camera of CameraDevices and a wished
// size; while playing it takes the camera's newest frame once per frame, at
// the start of the Update phase, so its size and pixels stay the same for
// the whole of one frame. Whoever makes it owns it; Destroy frees the
// picture even while others still hold it. Main thread only.

#include "Platform/Async/PlayerLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Media/CameraSource.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Platform {

class WebCamTexture {
public:
    // Binds the camera named `deviceName` (the default camera for an empty
    // name). Without such a camera the texture plays but stays empty.
    WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight);
    ~WebCamTexture();
    WebCamTexture(const WebCamTexture&) = delete;
    WebCamTexture& operator=(const WebCamTexture&) = delete;

    const std::string& DeviceName() const { return _deviceName; }
    int RequestedWidth() const { return _requestedWidth; }
    int RequestedHeight() const { return _requestedHeight; }
    // The size of the current frame; 0 × 0 before the first one.
    int Width() const;
    int Height() const;

    // Starts the camera and shows its current frame at once; playing again
    // does nothing. Throws ObjectDisposedException after Destroy.
    void Play();
    // Stops the camera; the last frame stays.
    void Stop();
    bool IsPlaying() const { return _playing; }

    // Clockwise degrees by which the picture must be turned to stand upright.
    int VideoRotationAngle() const;
    // True when the picture comes upside down.
    bool VideoVerticallyMirrored() const;

    // Copies the current frame, bottom row first, into `colors`, which must
    // hold exactly Width() × Height() pixels (else ArgumentException
    // "colors").
    void GetPixels32(std::span<Color32> colors) const;
    // The current frame's pixels in place, bottom row first, Width() ×
    // Height() of them (none before the first frame): what GetPixels32
    // copies, without the copy. Valid until the texture takes its next
    // frame or is destroyed.
    std::span<const Color32> Pixels() const;

    // Asks the camera to hand each frame over with its luminance
    // (ConvertToLuminance), made where the frame is made, while it is in
    // cache; a reader of Luminance() then never goes over the frame again.
    void SetLuminanceWanted(bool wanted);
    // The current frame's luminance, Width() × Height() bytes, row 0 at the
    // top; none when its camera did not make it. Valid as Pixels() is.
    std::span<const std::uint8_t> Luminance() const;

    // The current frame as a texture for drawing (a raw image shows it);
    // none before the first frame and after Destroy.
    TextureHandle Texture() const { return _picture; }

    // Stops the camera and frees the picture; safe to call twice.
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }

private:
    void TakeFrame();

    std::string _deviceName;
    int _requestedWidth;
    int _requestedHeight;
    std::shared_ptr<CameraSource> _source;
    std::shared_ptr<const CameraFrame> _frame;
    std::shared_ptr<Texture2D> _picture;
    PhaseSubscription _update;
    bool _playing = false;
    bool _destroyed = false;
    bool _luminanceWanted = false;
};

} // namespace Platform
