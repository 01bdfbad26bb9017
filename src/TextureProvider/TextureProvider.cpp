/*
 * Turns web addresses and local files into textures, with one shared load per key.
 * LoadTextureAsync checks its input, then GetOrAddLoad returns the load already entered or starts
 * a coroutine that waits for a slot, gets the image from the cache or the decoder, makes the
 * texture and settles a completion source. A finished load stays entered for later callers, while
 * a failed one removes itself so that the next call tries again. Dispose cancels what is running
 * and destroys the finished textures.
 */
#include "TextureProvider/TextureProvider.h"

#include "Images/ImageInfoExtensions.h"
#include "Platform/Async/AsyncLazy.h"
#include "Platform/Async/AsyncSemaphore.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Core/Exceptions.h"
#include "TextureProvider/FileNotFoundException.h"
#include "TextureProvider/TextureProviderException.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace Companion {

namespace {

using TexturePointer = std::shared_ptr<Platform::Texture2D>;

constexpr std::size_t FileBufferSize = 64 * 1024;

void Report(const ProgressReporter& progress, float value) {
    // Callers may leave the reporter out, and calling an empty std::function would throw.
    if (progress) {
        progress(value);
    }
}

bool IsWebScheme(std::string_view scheme) {
    const auto equals = [&](std::string_view expected) {
        return scheme.size() == expected.size() &&
               std::equal(scheme.begin(), scheme.end(), expected.begin(), [](char left, char right) {
                   // Only the left side is lowered, so `expected` must be lower case: "HTTPS"
                   // matches, "ftp" does not. The cast is needed because tolower is undefined for
                   // negative char values.
                   return std::tolower(static_cast<unsigned char>(left)) == right;
               });
    };
    return equals("http") || equals("https");
}

// What the shared producer needs, handed to it by the disk cache.
struct ProducerState {
    std::shared_ptr<IHttpClient> httpClient;
    std::shared_ptr<Platform::IObjectPool<HttpRequestBuilder>> httpRequestBuildersPool;
    std::shared_ptr<IImageDecoder> imageDecoder;
    Platform::Uri url;
};

// The state is taken by value so that the coroutine owns it across its awaits; a reference could
// outlive what it refers to.
Platform::Task<std::string> DownloadAsync(ProducerState state,
                                          Platform::CancellationToken cancellationToken) {
    // The lambda ends the use of the pooled builder once the request is created, so no builder is
    // held while the answer is awaited.
    HttpRequest request = [&] {
        Platform::PooledObject<HttpRequestBuilder> builder = state.httpRequestBuildersPool->GetPooled();
        return builder->SetMethod(HttpMethod::Get).SetUrl(state.url).Create();
    }();
    Platform::Task<HttpResponse> send = state.httpClient->SendAsync(std::move(request), cancellationToken);
    HttpResponse response = co_await send;
    // An error page is not an image, and nothing of it may reach the cache.
    if (!response.IsSuccess()) {
        throw TextureProviderException("The image request was answered with status " +
                                       std::to_string(response.StatusCode()) + ".");
    }
    // A body of exactly MaxDownloadBytes still passes; a larger one fails the load before anything
    // is decoded.
    if (response.Data().size() > TextureProvider::MaxDownloadBytes) {
        throw TextureProviderException("The image is larger than " +
                                       std::to_string(TextureProvider::MaxDownloadBytes) + " bytes.");
    }
    co_return std::string(response.Data().begin(), response.Data().end());
}

Platform::Task<ImageInfo> ProduceAsync(ProducerState state, Platform::CancellationToken cancellationToken) {
    Platform::Task<std::string> download = DownloadAsync(state, cancellationToken);
    std::string body = co_await download;
    // The stream lives in this coroutine's frame, so the pointer given to the decoder stays valid
    // until the decoding has been awaited.
    std::istringstream stream(std::move(body));
    Platform::Task<ImageInfo> decode = state.imageDecoder->DecodeAsync(&stream, cancellationToken);
    ImageInfo image = co_await decode;
    co_return image;
}

// The one producer of every URL load; it captures nothing.
Platform::Task<ImageInfo> Produce(const ProducerState& state, Platform::CancellationToken cancellationToken) {
    // `state` is only a reference here; ProduceAsync copies it, so the work does not depend on the
    // caller's object.
    return ProduceAsync(state, std::move(cancellationToken));
}

// Makes the texture and reports 1; a texture whose load fails after all is
// destroyed at once.
TexturePointer MakeTexture(const ImageInfo& image, const ProgressReporter& progress,
                           const Platform::CancellationToken& cancellationToken) {
    // Checked before the texture exists, so a load cancelled by Dispose while it waited for its
    // image leaves nothing to destroy.
    cancellationToken.ThrowIfCancellationRequested();
    TexturePointer texture = ImageInfoExtensions::ToTexture(image);
    try {
        // The reporter is the caller's code and may throw. Nobody else holds the texture yet, so
        // it has to be destroyed here.
        Report(progress, 1.0F);
    } catch (...) {
        texture->Destroy();
        throw;
    }
    return texture;
}

Platform::Task<Platform::TextureHandle> ToHandle(Platform::Task<TexturePointer> load) {
    // Rethrows a failed load or this caller's cancellation. Each caller gets a handle of its own
    // to the same texture.
    TexturePointer texture = co_await load;
    co_return Platform::TextureHandle(texture);
}

} // namespace

// State shared with the loads still running, so that they can end after
// the provider itself is gone.
struct TextureProvider::Core {
    struct Entry {
        Platform::Task<TexturePointer> load;
        // Tells this load from another one under the same key; see Forget.
        std::uint64_t id = 0;
    };

    Platform::CancellationTokenSource cancellationTokenSource;
    // Loads beyond this count wait for a slot, web and file loads together.
    Platform::AsyncSemaphore semaphore{MaxActiveLoadTextureCount};
    std::unordered_map<std::string, Entry> textureCache;
    std::uint64_t nextId = 0;
    bool disposed = false;
    std::shared_ptr<IHttpClient> httpClient;
    std::shared_ptr<Platform::IObjectPool<HttpRequestBuilder>> httpRequestBuildersPool;
    std::shared_ptr<IImageDecoder> imageDecoder;
    std::shared_ptr<IImageCache> imageCache;

    // Drops the entry of a failed load, unless a newer load holds the key.
    void Forget(const std::string& key, std::uint64_t id) {
        // The entry may be gone, since Dispose clears the map while loads are still ending. If
        // load 3 fails when the key belongs to load 7, the ids differ and load 7 stays.
        auto entry = textureCache.find(key);
        if (entry != textureCache.end() && entry->second.id == id) {
            textureCache.erase(entry);
        }
    }
};

namespace {

// Gives the load slot back on every path, after the entry was settled.
class SlotLease {
public:
    // Create it only after WaitAsync has succeeded, because the destructor gives a slot back
    // unconditionally.
    explicit SlotLease(Platform::AsyncSemaphore& semaphore) : _semaphore(semaphore) {}
    ~SlotLease() { _semaphore.Release(); }
    SlotLease(const SlotLease&) = delete;
    SlotLease& operator=(const SlotLease&) = delete;

private:
    // The semaphore is part of Core, which the coroutine's `core` parameter keeps alive until
    // after its locals, this lease among them, are destroyed.
    Platform::AsyncSemaphore& _semaphore;
};

} // namespace

namespace {

// Runs one web load from the wait for a slot to the finished texture. The parameters are values
// because they must last across the awaits, even when the provider is gone. The starter drops the
// returned task, so every failure has to reach callers through `completion`.
template <class Core>
Platform::Task<> LoadUrlInternalAsync(std::shared_ptr<Core> core, std::string key, std::uint64_t id,
                                      Platform::Uri url, ProgressReporter progress,
                                      Platform::CancellationToken cancellationToken,
                                      Platform::TaskCompletionSource<TexturePointer> completion) {
    try {
        // This wait has its own try block because a failed wait holds no slot; the lease below
        // must not exist then.
        Platform::Task<> wait = core->semaphore.WaitAsync(cancellationToken);
        co_await wait;
    } catch (...) {
        // The entry goes before the failure is announced. A caller that resumes on the failure and
        // asks again then starts a new load instead of getting the failed one back.
        core->Forget(key, id);
        completion.TrySetException(std::current_exception());
        co_return;
    }
    SlotLease lease(core->semaphore);
    try {
        Report(progress, 0.0F);
        ProducerState state{core->httpClient, core->httpRequestBuildersPool, core->imageDecoder, url};
        // The same key names the load in memory and the image in the cache. The cache receives the
        // state and the producer, so what is needed to fetch the image travels with the request.
        Platform::Task<ImageInfo> get =
            core->imageCache->GetAsync(key, std::move(state), &Produce, cancellationToken);
        ImageInfo image = co_await get;
        Report(progress, 0.9F);
        // MakeTexture runs before the result is set, so a cancellation or a throwing reporter
        // still reaches the catch block with `completion` unsettled.
        completion.TrySetResult(MakeTexture(image, progress, cancellationToken));
    } catch (...) {
        core->Forget(key, id);
        completion.TrySetException(std::current_exception());
    }
}

// Follows the same steps as the web load, but decodes straight from the file and does not use the
// image cache.
template <class Core>
Platform::Task<> LoadFileInternalAsync(std::shared_ptr<Core> core, std::string key, std::uint64_t id,
                                       std::filesystem::path file, ProgressReporter progress,
                                       Platform::CancellationToken cancellationToken,
                                       Platform::TaskCompletionSource<TexturePointer> completion) {
    try {
        Platform::Task<> wait = core->semaphore.WaitAsync(cancellationToken);
        co_await wait;
    } catch (...) {
        core->Forget(key, id);
        completion.TrySetException(std::current_exception());
        co_return;
    }
    SlotLease lease(core->semaphore);
    try {
        Report(progress, 0.0F);
        // Declared before the stream, so it is destroyed after the stream that reads through it.
        std::vector<char> buffer(FileBufferSize);
        std::ifstream input;
        // Set before open, because common standard libraries ignore a buffer given to a file that
        // is already open.
        input.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        input.open(file, std::ios::in | std::ios::binary);
        // The file was checked before the wait for a slot and may have vanished or become
        // unreadable since; that fails with a plain IOException.
        if (!input.is_open()) {
            throw Platform::IOException("Cannot open file: " + file.string());
        }
        Report(progress, 0.1F);
        Platform::Task<ImageInfo> decode = core->imageDecoder->DecodeAsync(&input, cancellationToken);
        ImageInfo image = co_await decode;
        // Progress runs 0 with the slot, 0.1 once the file is open, 0.8 when decoded and 1 when
        // the texture is made.
        Report(progress, 0.8F);
        completion.TrySetResult(MakeTexture(image, progress, cancellationToken));
    } catch (...) {
        core->Forget(key, id);
        completion.TrySetException(std::current_exception());
    }
}

// The shared load of `key`, started by `start(core, key, id, token,
// completion)` when there is none yet.
template <class Core, class Start>
Platform::Task<TexturePointer> GetOrAddLoad(const std::shared_ptr<Core>& core, const std::string& key,
                                            Start start) {
    auto existing = core->textureCache.find(key);
    // Finished loads are found here too, and their task is already complete. `start` is not
    // called, so a later caller's reporter hears nothing; only the reporter of the call that began
    // the load is used.
    if (existing != core->textureCache.end()) {
        return existing->second.load;
    }
    Platform::TaskCompletionSource<TexturePointer> completion;
    // Counted up before use, so the first id is 1 and no load has the default id 0.
    const std::uint64_t id = ++core->nextId;
    // Taken now because `completion` is moved into the load below.
    Platform::Task<TexturePointer> load = completion.Task();
    // Entered before the load starts, so a load failing at once finds its
    // entry to remove.
    core->textureCache.emplace(key, typename Core::Entry{load, id});
    start(id, core->cancellationTokenSource.Token(), std::move(completion));
    // Returns the local task, not the one in the map: a load that failed at once has already
    // erased its entry.
    return load;
}

} // namespace

TextureProvider::TextureProvider(
    std::shared_ptr<IHttpClient> httpClient,
    std::shared_ptr<Platform::IObjectPool<HttpRequestBuilder>> httpRequestBuildersPool,
    std::shared_ptr<IImageDecoder> imageDecoder, std::shared_ptr<IImageCache> imageCache)
    : _core(std::make_shared<Core>()) {
    // All four are checked before the first is stored, so a null one makes the constructor throw.
    Platform::ThrowIfNull(httpClient, "httpClient");
    Platform::ThrowIfNull(httpRequestBuildersPool, "httpRequestBuildersPool");
    Platform::ThrowIfNull(imageDecoder, "imageDecoder");
    Platform::ThrowIfNull(imageCache, "imageCache");
    _core->httpClient = std::move(httpClient);
    _core->httpRequestBuildersPool = std::move(httpRequestBuildersPool);
    _core->imageDecoder = std::move(imageDecoder);
    _core->imageCache = std::move(imageCache);
}

TextureProvider::~TextureProvider() {
    // Harmless after an explicit Dispose, which returns early the second time.
    Dispose();
}

Platform::Task<Platform::TextureHandle>
TextureProvider::LoadTextureAsync(const std::optional<Platform::Uri>& url, ProgressReporter progress,
                                  Platform::CancellationToken cancellationToken) {
    // The map and the id counter have no lock; they rely on being used from one thread.
    PLATFORM_ASSERT_MAIN_THREAD();
    using Result = Platform::Task<Platform::TextureHandle>;
    if (!url) {
        return Result::FromException(std::make_exception_ptr(Platform::ArgumentNullException("url")));
    }
    if (!url->IsAbsolute()) {
        return Result::FromException(
            std::make_exception_ptr(Platform::ArgumentException("Must be absolute url", "url")));
    }
    if (!IsWebScheme(url->Scheme())) {
        return Result::FromException(
            std::make_exception_ptr(Platform::ArgumentException("Must be an http or https url", "url")));
    }
    // The text of the address is the key, so two addresses that differ in text are loaded
    // separately.
    const std::string key = url->ToString();
    // Capturing by reference works because GetOrAddLoad calls the lambda before it returns or not
    // at all. The coroutine takes its own copies of the key and the address.
    Platform::Task<TexturePointer> load =
        GetOrAddLoad(_core, key, [&](std::uint64_t id, Platform::CancellationToken token, auto completion) {
            LoadUrlInternalAsync(_core, key, id, *url, std::move(progress), std::move(token),
                                 std::move(completion));
        });
    // The caller's token is put around the shared task for this caller only; the load itself
    // listens to the provider's token.
    return ToHandle(Platform::AttachExternalCancellation(std::move(load), std::move(cancellationToken)));
}

Platform::Task<Platform::TextureHandle>
TextureProvider::LoadTextureAsync(const std::optional<std::filesystem::path>& file, ProgressReporter progress,
                                  Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    using Result = Platform::Task<Platform::TextureHandle>;
    if (!file) {
        return Result::FromException(std::make_exception_ptr(Platform::ArgumentNullException("file")));
    }
    std::error_code error;
    // Makes different spellings of one path share a load: "img/../a.png" and "a.png" give the same
    // key. Only the text is normalised, so links are not followed.
    const std::filesystem::path fullPath = std::filesystem::absolute(*file, error).lexically_normal();
    // The error_code overload returns false instead of throwing. A directory is not a regular
    // file, so it is reported as not found too.
    if (error || !std::filesystem::is_regular_file(fullPath, error)) {
        return Result::FromException(
            std::make_exception_ptr(FileNotFoundException("File not found", fullPath)));
    }
    const std::string key = fullPath.string();
    Platform::Task<TexturePointer> load =
        GetOrAddLoad(_core, key, [&](std::uint64_t id, Platform::CancellationToken token, auto completion) {
            LoadFileInternalAsync(_core, key, id, fullPath, std::move(progress), std::move(token),
                                  std::move(completion));
        });
    return ToHandle(Platform::AttachExternalCancellation(std::move(load), std::move(cancellationToken)));
}

void TextureProvider::Dispose() {
    if (_core->disposed) {
        return;
    }
    // Set before the cancellation, so that code resumed by it which calls Dispose again returns at
    // once.
    _core->disposed = true;
    // Comes before the loop, so a load that fails at once on cancellation erases its entry before
    // the map is being walked.
    _core->cancellationTokenSource.Cancel();
    _core->cancellationTokenSource.Dispose();
    for (auto& [key, entry] : _core->textureCache) {
        // Only a successful load has a texture, and Result must not be read from the others. A
        // load still waiting for its image meets the cancelled token in MakeTexture.
        if (entry.load.IsCompletedSuccessfully()) {
            entry.load.Result()->Destroy();
        }
    }
    _core->textureCache.clear();
}

} // namespace Companion
