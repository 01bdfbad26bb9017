#pragma once

#include "Images/IImageCache.h"
#include "Images/IImageDecoder.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Core/IObjectPool.h"
#include "Server/HttpRequestBuilder.h"
#include "Server/IHttpClient.h"
#include "TextureProvider/ITextureProvider.h"

#include <cstddef>
#include <memory>

namespace Companion {

// ITextureProvider over the HTTP client, the image disk cache and the
// codec. At most MaxActiveLoadTextureCount loads hold a slot at once, the
// others wait first come, first served; a failed load is forgotten, so the
// next request starts again. Main thread only.
class TextureProvider final : public ITextureProvider, public Platform::IDisposable {
public:
    static constexpr int MaxActiveLoadTextureCount = 3;
    // A reply body larger than this is refused before it is decoded.
    static constexpr std::size_t MaxDownloadBytes = 32 * 1024 * 1024;

    using Inject = Platform::Dependencies<IHttpClient, Platform::IObjectPool<HttpRequestBuilder>,
                                          IImageDecoder, IImageCache>;

    // Throws ArgumentNullException ("httpClient", "httpRequestBuildersPool",
    // "imageDecoder", "imageCache").
    TextureProvider(std::shared_ptr<IHttpClient> httpClient,
                    std::shared_ptr<Platform::IObjectPool<HttpRequestBuilder>> httpRequestBuildersPool,
                    std::shared_ptr<IImageDecoder> imageDecoder, std::shared_ptr<IImageCache> imageCache);
    ~TextureProvider() override;
    TextureProvider(const TextureProvider&) = delete;
    TextureProvider& operator=(const TextureProvider&) = delete;

    Platform::Task<Platform::TextureHandle>
    LoadTextureAsync(const std::optional<std::filesystem::path>& file, ProgressReporter progress = {},
                     Platform::CancellationToken cancellationToken = {}) override;
    Platform::Task<Platform::TextureHandle>
    LoadTextureAsync(const std::optional<Platform::Uri>& url, ProgressReporter progress = {},
                     Platform::CancellationToken cancellationToken = {}) override;

    // Cancels the loads still waiting or running (their callers see a
    // cancellation) and destroys every finished texture, so handles and
    // sprites over them read as none. Later loads are not expected.
    void Dispose() override;

private:
    struct Core;
    std::shared_ptr<Core> _core;
};

} // namespace Companion
