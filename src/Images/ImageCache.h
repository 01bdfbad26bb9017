#pragma once

#include "Common/Sql/ISqlService.h"
#include "Images/IImageCache.h"
#include "Images/IImageDecoder.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Core/TimeSpan.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Companion {

// The image disk cache: one PNG per entry in the folder "ImageCache" of the
// persistent data folder, named by the SHA-256 of the key, and one row of
// "ImageCacheMetas" saying when it was last used. Entries unused for
// MaxAge are removed at start-up or at their next lookup. Lookups of one
// key run one at a time. Main thread only; the codec works on the pool.
class ImageCache final : public IImageCache, public Platform::IInitializable, public Platform::IDisposable {
public:
    static constexpr std::string_view FolderName = "ImageCache";
    static constexpr std::string_view TemporarySuffix = ".temp";
    static Platform::TimeSpan MaxAge() { return Platform::TimeSpan::FromDays(10); }

    using Inject = Platform::Dependencies<ISqlService, IImageDecoder, ILogger>;

    // Takes the folder from the persistent data path now. Throws
    // ArgumentNullException ("sqlService", "decoder", "logger").
    ImageCache(std::shared_ptr<ISqlService> sqlService, std::shared_ptr<IImageDecoder> decoder,
               std::shared_ptr<ILogger> logger);
    ~ImageCache() override;
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Creates the table when missing and removes the expired entries. A
    // database that cannot be used is logged, and the cache then runs
    // without storing anything (every lookup calls its producer).
    void Initialize() override;
    // Lookups still running finish; no call may follow.
    void Dispose() override;

    const std::filesystem::path& RootDirectory() const;
    // SHA-256 of the key's UTF-8 bytes as 64 uppercase hexadecimal digits.
    std::string Hash(std::string_view key) const;

protected:
    Platform::Task<ImageInfo> GetAsyncCore(std::string key, Producer producer,
                                           Platform::CancellationToken cancellationToken) override;

private:
    struct Core;

    static Platform::Task<ImageInfo> Get(std::shared_ptr<Core> core, std::string key, Producer producer,
                                         Platform::CancellationToken cancellationToken);
    static Platform::Task<ImageInfo> ReadAsync(std::shared_ptr<Core> core, std::filesystem::path file,
                                               Platform::CancellationToken cancellationToken);
    static Platform::Task<> WriteAsync(std::shared_ptr<Core> core, std::filesystem::path file, ImageInfo info,
                                       Platform::CancellationToken cancellationToken);

    std::shared_ptr<Core> _core;
};

} // namespace Companion
