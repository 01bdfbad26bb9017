#pragma once

#include "Images/ImageInfo.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"

#include <istream>
#include <ostream>

namespace Companion {

// The image codec: encoded bytes to RGBA pixels and pixels to PNG. The
// work runs on the thread pool; the tasks resume on the main thread. Call
// from the main thread, and leave the stream alone until the task ends.
class IImageDecoder {
public:
    virtual ~IImageDecoder() = default;

    // Decodes `inputStream` from its position to its end into 8-bit RGBA
    // (an opaque alpha of 255 when the source has none). The stream is
    // checked at the call: null throws ArgumentNullException, one that
    // cannot be read or cannot seek ArgumentException ("inputStream"). Data
    // that is not an image fails the task with the decoder's own error; a
    // cancelled token cancels it and drops the pixels.
    virtual Platform::Task<ImageInfo> DecodeAsync(std::istream* inputStream,
                                                  Platform::CancellationToken cancellationToken = {}) = 0;

    // Writes `info` as one RGBA PNG at the stream's position; the stream is
    // neither flushed nor closed. Null throws ArgumentNullException, a
    // stream that cannot be written ArgumentException ("outputStream"), at
    // the call. The token is looked at only before the encoder starts.
    virtual Platform::Task<> EncodeAsync(ImageInfo info, std::ostream* outputStream,
                                         Platform::CancellationToken cancellationToken = {}) = 0;
};

} // namespace Companion
