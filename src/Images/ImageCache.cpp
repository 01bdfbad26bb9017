/*
 * Keeps each image as a file named by its key's hash, with a database row holding the time of last
 * use. A lookup takes the lock of its hash, then either reads the file or runs the producer,
 * writes the file and records the row. Initialize has to run before the first lookup, as it
 * creates the table and drops expired entries; if the database fails there, lookups go straight to
 * the producer. Everything a lookup touches is in Core, which the running coroutines share.
 */
#include "Images/ImageCache.h"

#include "Common/Sql/SqlException.h"
#include "Images/ImageCacheMeta.h"
#include "Platform/Async/AsyncSemaphore.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/SystemClock.h"
#include "Platform/Log/LogContext.h"
#include "Platform/Storage/PersistentDataPath.h"

#include <fstream>
#include <openssl/evp.h>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace Companion {

namespace {

constexpr std::size_t FileBufferSize = 64 * 1024;

// A file stream with its own 64 KiB buffer; closed when destroyed.
template <class Stream> struct BufferedFile {
    BufferedFile(const std::filesystem::path& path, std::ios::openmode mode) : buffer(FileBufferSize) {
        // The buffer has to be set before open, since a file stream may ignore one that arrives
        // later.
        stream.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        stream.open(path, mode | std::ios::binary);
        if (!stream.is_open()) {
            throw Platform::IOException("Cannot open file: " + path.string());
        }
    }

    // Declared before the stream so that it is destroyed after it: closing the stream may still
    // flush from this buffer.
    std::vector<char> buffer;
    Stream stream;
};

// Gives the entry's lock back on every path out of a lookup.
class SemaphoreLease {
public:
    explicit SemaphoreLease(std::shared_ptr<Platform::AsyncSemaphore> semaphore)
        : _semaphore(std::move(semaphore)) {}
    // Releases a permit the constructor did not take, so a lease may be made only after a wait has
    // succeeded.
    ~SemaphoreLease() { _semaphore->Release(); }
    SemaphoreLease(const SemaphoreLease&) = delete;
    SemaphoreLease& operator=(const SemaphoreLease&) = delete;

private:
    std::shared_ptr<Platform::AsyncSemaphore> _semaphore;
};

bool FileExists(const std::filesystem::path& file) {
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

} // namespace

// What a lookup needs, shared with the lookups still running, so that they
// may finish after the cache itself is gone.
struct ImageCache::Core {
    std::shared_ptr<ISqlService> sqlService;
    std::shared_ptr<IImageDecoder> decoder;
    std::shared_ptr<ILogger> logger;
    Platform::LogContext context;
    std::filesystem::path rootDirectory;
    // One digest context reused for every key, which works because lookups stay on the main
    // thread. Dispose empties it, and that is how Hash knows the cache is closed.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> sha256{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    // One lock per hash looked up, kept until Dispose.
    std::unordered_map<std::string, std::shared_ptr<Platform::AsyncSemaphore>> semaphores;
    // False once the database proved unusable: nothing is stored then.
    bool indexed = true;

    std::string Hash(std::string_view key) const {
        if (!sha256) {
            throw Platform::ObjectDisposedException("The image cache has been disposed.");
        }
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_DigestInit_ex(sha256.get(), EVP_sha256(), nullptr) != 1 ||
            EVP_DigestUpdate(sha256.get(), key.data(), key.size()) != 1 ||
            EVP_DigestFinal_ex(sha256.get(), digest, &length) != 1) {
            throw Platform::InvalidOperationException("SHA-256 failed.");
        }
        static constexpr char Digits[] = "0123456789ABCDEF";
        // The 32 digest bytes become 64 hex digits, so 0x3F is written as "3F". The text is both
        // file name and row key, whatever characters the key holds; a change of format would leave
        // the stored entries unfound.
        std::string text(static_cast<std::size_t>(length) * 2, '0');
        for (unsigned int index = 0; index < length; ++index) {
            text[index * 2] = Digits[digest[index] >> 4];
            text[index * 2 + 1] = Digits[digest[index] & 0x0F];
        }
        return text;
    }

    std::shared_ptr<Platform::AsyncSemaphore> GetSemaphore(const std::string& hash) {
        auto [entry, added] = semaphores.try_emplace(hash);
        if (added) {
            entry->second = std::make_shared<Platform::AsyncSemaphore>(1);
        }
        return entry->second;
    }

    std::filesystem::path GetFile(const std::string& hash) const { return rootDirectory / hash; }

    std::optional<ImageCacheMeta> FindRow(const std::string& hash) const {
        return sqlService->Table<ImageCacheMeta>()
            .Where(SqlField<&ImageCacheMeta::Key> == hash)
            .FirstOrDefault();
    }

    void CleanupExpired() {
        // An entry last used exactly MaxAge() ago is already expired; Get applies the same test,
        // and the two must agree.
        const Platform::DateTime limit = Platform::SystemClock::UtcNow() - MaxAge();
        std::vector<ImageCacheMeta> expired =
            sqlService->Table<ImageCacheMeta>()
                .Where(SqlField<&ImageCacheMeta::LastAccessTimeUtc> <= limit)
                .ToList();
        for (const ImageCacheMeta& meta : expired) {
            Delete(meta);
        }
    }

    void Delete(const ImageCacheMeta& meta) {
        // The file goes before the row. If the app stops in between, the row without a file is
        // still found by the next cleanup or lookup, whereas a file without a row would not be.
        DeleteFile(GetFile(meta.Key));
        sqlService->Delete(meta);
    }

    void DeleteFile(const std::filesystem::path& file) {
        // A failure is logged and not passed on, so cleanup goes on to the next entry and
        // WriteAsync can rethrow the error that brought it here.
        try {
            if (FileExists(file)) {
                std::filesystem::remove(file);
            }
        } catch (const std::exception&) {
            logger->Error("Failed to delete file: " + file.string(), std::current_exception(), context);
        }
    }
};

ImageCache::ImageCache(std::shared_ptr<ISqlService> sqlService, std::shared_ptr<IImageDecoder> decoder,
                       std::shared_ptr<ILogger> logger)
    : _core(std::make_shared<Core>()) {
    Platform::ThrowIfNull(sqlService, "sqlService");
    Platform::ThrowIfNull(decoder, "decoder");
    Platform::ThrowIfNull(logger, "logger");
    if (!_core->sha256) {
        throw Platform::InvalidOperationException("SHA-256 is not available.");
    }
    _core->sqlService = std::move(sqlService);
    _core->decoder = std::move(decoder);
    _core->logger = std::move(logger);
    _core->context = Platform::LogContext(this);
    // Made absolute once, so a later change of working directory does not move the cache.
    _core->rootDirectory = std::filesystem::absolute(Platform::Storage::PersistentDataPath() / FolderName);
}

ImageCache::~ImageCache() {
    Dispose();
}

void ImageCache::Initialize() {
    PLATFORM_ASSERT_MAIN_THREAD();
    try {
        _core->sqlService->CreateTable<ImageCacheMeta>();
        _core->CleanupExpired();
    } catch (const SqlException&) {
        // A damaged database must not stop the app: images are then only
        // downloaded, never stored, until it is replaced.
        _core->logger->Error("Failed to open the image cache index; images will not be stored",
                             std::current_exception(), _core->context);
        _core->indexed = false;
    }
}

void ImageCache::Dispose() {
    // Only closes the cache to new hashing; lookups already past that point hold their own
    // references to Core and to their lock, and can finish. A second call, such as the
    // destructor's, finds nothing left to do.
    _core->sha256.reset();
    std::vector<std::shared_ptr<Platform::AsyncSemaphore>> semaphores;
    semaphores.reserve(_core->semaphores.size());
    for (auto& [hash, semaphore] : _core->semaphores) {
        // Moved out so that the map is already empty when these references are dropped at the end
        // of the function.
        semaphores.push_back(std::move(semaphore));
    }
    _core->semaphores.clear();
}

const std::filesystem::path& ImageCache::RootDirectory() const {
    return _core->rootDirectory;
}

std::string ImageCache::Hash(std::string_view key) const {
    return _core->Hash(key);
}

Platform::Task<ImageInfo> ImageCache::GetAsyncCore(std::string key, Producer producer,
                                                   Platform::CancellationToken cancellationToken) {
    return Get(_core, std::move(key), std::move(producer), std::move(cancellationToken));
}

// Takes the core by value and does not use the cache object, because the coroutine may resume
// after that object is destroyed.
Platform::Task<ImageInfo> ImageCache::Get(std::shared_ptr<Core> core, std::string key, Producer producer,
                                          Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    if (key.empty()) {
        throw Platform::ArgumentException("Cannot be null or empty", "key");
    }
    if (!producer) {
        throw Platform::ArgumentNullException("factory");
    }
    // This path takes no lock, so two calls for one key at the same time both run their producer.
    if (!core->indexed) {
        Platform::Task<ImageInfo> produced = producer(cancellationToken);
        ImageInfo image = co_await produced;
        co_return image;
    }

    const std::string hash = core->Hash(key);
    std::shared_ptr<Platform::AsyncSemaphore> semaphore = core->GetSemaphore(hash);
    // If the wait is cancelled, the exception leaves before the lease exists, and no permit is
    // given back that was not taken.
    Platform::Task<> wait = semaphore->WaitAsync(cancellationToken);
    co_await wait;
    SemaphoreLease lease(semaphore);

    const std::filesystem::path file = core->GetFile(hash);
    // Read only once the lock is held. Of two calls for the same key, the second waits while the
    // first produces and stores, then finds the row here and reads the file without running its
    // producer.
    std::optional<ImageCacheMeta> meta = core->FindRow(hash);
    if (meta && meta->LastAccessTimeUtc <= Platform::SystemClock::UtcNow() - MaxAge()) {
        core->Delete(*meta);
        meta.reset();
    }
    if (meta && FileExists(file)) {
        try {
            Platform::Task<ImageInfo> read = ReadAsync(core, file, cancellationToken);
            ImageInfo image = co_await read;
            // Each hit renews the time, so age counts from the last use and not from the download.
            meta->LastAccessTimeUtc = Platform::SystemClock::UtcNow();
            core->sqlService->Update(*meta);
            co_return image;
        } catch (const Platform::OperationCanceledException&) {
            // Being stopped says nothing about the file: keep the entry.
            throw;
        } catch (...) {
            core->logger->Error("Failed to read file: " + file.string(), std::current_exception(),
                                core->context);
            // An unreadable file is dropped with its row, and control falls through to the
            // producer as if the image had not been stored. That step comes after the try block
            // because a handler cannot contain co_await.
            core->Delete(*meta);
            meta.reset();
        }
    }

    Platform::Task<ImageInfo> produced = producer(cancellationToken);
    ImageInfo image = co_await produced;
    // The file is complete before its row is written, so a new row does not point at a
    // half-written image. A failure in either step reaches the caller in place of the image.
    Platform::Task<> write = WriteAsync(core, file, image, cancellationToken);
    co_await write;
    const Platform::DateTime now = Platform::SystemClock::UtcNow();
    // Still set only when the row was there but its file was missing; that row is renewed, since
    // inserting would give the key a second one.
    if (meta) {
        meta->LastAccessTimeUtc = now;
        core->sqlService->Update(*meta);
    } else {
        core->sqlService->Insert(ImageCacheMeta{.Key = hash, .LastAccessTimeUtc = now});
    }
    co_return image;
}

Platform::Task<ImageInfo> ImageCache::ReadAsync(std::shared_ptr<Core> core, std::filesystem::path file,
                                                Platform::CancellationToken cancellationToken) {
    BufferedFile<std::ifstream> input(file, std::ios::in);
    Platform::Task<ImageInfo> decode = core->decoder->DecodeAsync(&input.stream, cancellationToken);
    // Awaited here instead of returning the decoder's task, because the file and its buffer live
    // in this coroutine and must outlast the decoding.
    ImageInfo image = co_await decode;
    co_return image;
}

Platform::Task<> ImageCache::WriteAsync(std::shared_ptr<Core> core, std::filesystem::path file,
                                        ImageInfo info, Platform::CancellationToken cancellationToken) {
    std::filesystem::create_directories(file.parent_path());
    // Written next to the final file, in the same folder, so that the rename does not have to
    // cross file systems.
    std::filesystem::path temporary = file;
    temporary += TemporarySuffix;
    try {
        {
            BufferedFile<std::ofstream> output(temporary, std::ios::out | std::ios::trunc);
            Platform::Task<> encode = core->decoder->EncodeAsync(info, &output.stream, cancellationToken);
            co_await encode;
            // Closed by hand because closing flushes the last buffered bytes; in the destructor, a
            // full disk at that moment would go unnoticed.
            output.stream.close();
            if (output.stream.fail()) {
                throw Platform::IOException("Cannot write file: " + temporary.string());
            }
        }
        // Outside the inner block, so the stream is gone before the file is renamed. Readers meet
        // the old file or the finished one.
        std::filesystem::rename(temporary, file);
    } catch (...) {
        // Runs on cancellation as well as on errors, so an abandoned write does not leave its
        // partial file behind.
        core->DeleteFile(temporary);
        throw;
    }
}

} // namespace Companion
