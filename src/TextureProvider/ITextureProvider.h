#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Net/Uri.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace Companion {

// Hears a load's progress, from 0 to 1, on the main thread.
using ProgressReporter = std::function<void(float)>;

// The application's one image loader: an image address or a local file to
// a texture, one shared load per image, the finished texture kept until the
// provider is disposed. Main thread only. The texture belongs to the
// provider: callers get a handle, which reads as none once the provider
// has destroyed it.
class ITextureProvider {
public:
    virtual ~ITextureProvider() = default;

    // The texture of a local file, keyed by its full path. A missing path
    // fails the task with ArgumentNullException ("file"), a file that is
    // not there with FileNotFoundException "File not found". Cancelling
    // `cancellationToken` ends only this caller's wait.
    virtual Platform::Task<Platform::TextureHandle>
    LoadTextureAsync(const std::optional<std::filesystem::path>& file, ProgressReporter progress = {},
                     Platform::CancellationToken cancellationToken = {}) = 0;

    // The texture of an absolute http or https address, from the disk
    // cache or downloaded. A missing address fails the task with
    // ArgumentNullException ("url"), another kind of address with
    // ArgumentException ("url"). Cancelling `cancellationToken` ends only
    // this caller's wait; the load goes on for later callers.
    virtual Platform::Task<Platform::TextureHandle>
    LoadTextureAsync(const std::optional<Platform::Uri>& url, ProgressReporter progress = {},
                     Platform::CancellationToken cancellationToken = {}) = 0;
};

} // namespace Companion
