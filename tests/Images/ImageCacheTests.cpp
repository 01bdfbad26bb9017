/*
 * Tests ImageCache against real files and a real database in a temporary folder. An entry has two
 * halves, a file named by the hash of its key and a row with the time of last access, and most
 * tests damage, age or withhold one half and look at what the next lookup does. The Producer
 * stands for the download: its call count tells whether an image came from the cache or was made
 * again. Time is a clock the tests set themselves, and a new cache over the same folder and
 * database plays a restart.
 */
#include "Common/Sql/SqlService.h"
#include "Images/ImageCache.h"
#include "Images/ImageCacheExtensions.h"
#include "Images/ImageCacheMeta.h"
#include "Images/ImageDecoder.h"
#include "Images/TestImages.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Async/ThreadPool.h"
#include "Platform/Core/SystemClock.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Storage/PersistentDataPath.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Companion::ImageCache;
using Companion::ImageCacheMeta;
using Companion::ImageInfo;
using Platform::CancellationToken;
using Platform::DateTime;
using Platform::Task;
using Platform::TimeSpan;

namespace fs = std::filesystem;

const DateTime Start(2026, 3, 1, 12, 0, 0, Platform::DateTimeKind::Utc);

bool SamePixels(const ImageInfo& left, const ImageInfo& right) {
    // The four-iterator form of equal also compares lengths, so a shorter buffer does not match as
    // a prefix.
    return left.Width() == right.Width() && left.Height() == right.Height() &&
           std::equal(left.Data().begin(), left.Data().end(), right.Data().begin(), right.Data().end());
}

// Counts its calls and returns a fixed image, or what a test sets.
struct Producer {
    int calls = 0;
    ImageInfo image = Testing::PatternImage(8, 6);
    std::function<Task<ImageInfo>(CancellationToken)> override;

    // Static, with the producer passed in as state, to fit the factory that GetAsync takes. The
    // call is counted before the override runs, so productions that fail or never end count as
    // well.
    static Task<ImageInfo> Produce(Producer* const& self, CancellationToken token) {
        ++self->calls;
        if (self->override) {
            return self->override(std::move(token));
        }
        return Task<ImageInfo>::FromResult(self->image);
    }
};

// Holds every worker of the shared pool until released, so work queued
// meanwhile starts only afterwards.
class PoolBlocker {
public:
    PoolBlocker() {
        const unsigned workers = Platform::ThreadPool::Shared().ThreadCount();
        for (unsigned worker = 0; worker < workers; ++worker) {
            // Each job holds one worker until release, so one job per worker fills the pool: with
            // 4 workers, the constructor returns once _waiting has reached 4. Returning earlier
            // would leave a worker free to take the work that a test wants held back.
            Platform::ThreadPool::Shared().Enqueue([this] {
                std::unique_lock lock(_mutex);
                ++_waiting;
                _changed.notify_all();
                // Waiting gives up the mutex, which lets the other jobs enter and count
                // themselves.
                _changed.wait(lock, [this] { return _released; });
                --_waiting;
                // Still under the lock, so the destructor cannot wake and finish before this call
                // is done.
                _changed.notify_all();
            });
        }
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _waiting == static_cast<int>(workers); });
    }
    ~PoolBlocker() {
        std::unique_lock lock(_mutex);
        _released = true;
        _changed.notify_all();
        // The jobs use this object's mutex and condition variable, so it must outlive the last of
        // them.
        _changed.wait(lock, [this] { return _waiting == 0; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _waiting = 0;
    bool _released = false;
};

class ImageCacheTests : public Testing::PlayerLoopFixture {
protected:
    ImageCacheTests() {
        // The path is a process-wide setting. It is in place before the cache is made, and the
        // destructor resets it so that later tests do not inherit a deleted folder.
        Platform::Storage::SetPersistentDataPath(_folder.Path());
        _sql = std::make_shared<Companion::SqlService>(_folder.Path());
        _cache = MakeCache();
    }
    ~ImageCacheTests() override { Platform::Storage::SetPersistentDataPath({}); }

    // Shares the database service and the decoder with earlier caches, so only what is on disk or
    // in the table carries over. In "_cache = MakeCache()" the new cache is initialized before the
    // old one is destroyed.
    std::unique_ptr<ImageCache> MakeCache() {
        auto cache = std::make_unique<ImageCache>(_sql, _decoder, _logger);
        cache->Initialize();
        return cache;
    }

    Task<ImageInfo> Lookup(const std::string& key, CancellationToken token = {}) {
        return _cache->GetAsync(key, &_producer, &Producer::Produce, std::move(token));
    }

    template <class T> void Finish(const Task<T>& task) {
        // The cap turns a lookup that hangs, for instance on a key lock that was never released,
        // into a failure. The ASSERT leaves only this helper.
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 200'000)) << "the lookup never ended";
    }

    ImageInfo Get(const std::string& key) {
        Task<ImageInfo> task = Lookup(key);
        Finish(task);
        return task.Result();
    }

    // The file name is the bare hash, with no extension.
    fs::path FileOf(const std::string& key) const { return _cache->RootDirectory() / _cache->Hash(key); }

    std::vector<ImageCacheMeta> Rows() { return _sql->Table<ImageCacheMeta>().ToList(); }

    std::vector<fs::path> FilesInFolder() const {
        std::vector<fs::path> files;
        // Iterating over a missing folder would throw; no folder simply means no files.
        if (fs::exists(_cache->RootDirectory())) {
            for (const auto& entry : fs::directory_iterator(_cache->RootDirectory())) {
                files.push_back(entry.path());
            }
        }
        return files;
    }

    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> lines;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            if (entry.Type == Platform::LogType::Error || entry.Type == Platform::LogType::Exception) {
                lines.push_back(entry.Message);
            }
        }
        return lines;
    }

    static void WriteFile(const fs::path& file, const std::string& content) {
        // The temporary stream closes at the end of the statement, so the content is on disk when
        // this returns.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    }

    Platform::LogCapture _log;
    // Declared before the cache so that its first reading of the time is already Start. The folder
    // comes before the database service and is therefore removed only after the cache and the
    // service are gone.
    Platform::ScopedUtcNowOverride _clock{Start};
    Testing::TempDir _folder;
    std::shared_ptr<Companion::SqlService> _sql;
    std::shared_ptr<Companion::ImageDecoder> _decoder = std::make_shared<Companion::ImageDecoder>();
    std::shared_ptr<Companion::EngineLogger> _logger = std::make_shared<Companion::EngineLogger>();
    Producer _producer;
    std::unique_ptr<ImageCache> _cache;
};

TEST_F(ImageCacheTests, HashIsUppercaseSha256OfTheUtf8Key) {
    EXPECT_EQ(_cache->Hash("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(_cache->Hash(""), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    std::string longKey;
    for (int index = 0; index < 300; ++index) {
        // Two bytes each time, so the key is 600 bytes long; the hash is still 64 hex digits.
        longKey += "\xD0\x96"; // Cyrillic capital zhe
    }
    const std::string hash = _cache->Hash(longKey);
    EXPECT_EQ(hash, _cache->Hash(longKey));
    EXPECT_EQ(hash.size(), 64U);
    EXPECT_EQ(hash.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST_F(ImageCacheTests, FirstLookupStoresTheEntryAndTheNextReadsItFromDisk) {
    const std::string key = "https://images.example/a.png";
    EXPECT_TRUE(SamePixels(Get(key), _producer.image));
    EXPECT_EQ(_producer.calls, 1);
    // Comparing the whole list also shows that no temporary file is left beside the entry.
    EXPECT_EQ(FilesInFolder(), std::vector<fs::path>{FileOf(key)});
    EXPECT_EQ(FileOf(key).parent_path().filename(), "ImageCache");
    std::vector<ImageCacheMeta> rows = Rows();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].Key, _cache->Hash(key));
    EXPECT_EQ(rows[0].LastAccessTimeUtc, Start);

    _clock.Advance(TimeSpan::FromHours(5));
    // A new cache over the same folder: what comes back was read from disk.
    _cache = MakeCache();
    EXPECT_TRUE(SamePixels(Get(key), _producer.image));
    EXPECT_EQ(_producer.calls, 1);
    rows = Rows();
    ASSERT_EQ(rows.size(), 1U);
    // A hit renews the access time: stored at 12:00 and read five hours later, the row says 17:00.
    // There is still one row, so it was updated and not added.
    EXPECT_EQ(rows[0].LastAccessTimeUtc, Start + TimeSpan::FromHours(5));
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ImageCacheTests, SecondLookupOfANewKeyWaitsForTheFirstAndReadsItsFile) {
    Platform::TaskCompletionSource<ImageInfo> gate;
    // The production stays open until the test sets the gate, which keeps the first lookup inside
    // its work while the second one arrives.
    _producer.override = [&](CancellationToken) { return gate.Task(); };
    Task<ImageInfo> first = Lookup("key");
    Task<ImageInfo> second = Lookup("key");
    Step(3);
    // One call and a pending second task: the later lookup neither produces for itself nor fails,
    // it waits.
    EXPECT_EQ(_producer.calls, 1);
    EXPECT_FALSE(second.IsCompleted());

    gate.TrySetResult(_producer.image);
    Finish(first);
    Finish(second);
    EXPECT_EQ(_producer.calls, 1);
    EXPECT_TRUE(SamePixels(second.Result(), _producer.image));
    EXPECT_EQ(Rows().size(), 1U);
}

TEST_F(ImageCacheTests, EntryUnusedForTenDaysIsExpiredAtLookupAndAtStart) {
    struct Case {
        const char* name;
        TimeSpan age;
        bool atStart;
        bool expired;
    };
    const TimeSpan tenDays = TimeSpan::FromDays(10);
    // The limit itself counts as expired: exactly ten days is too old, and one tick less is still
    // good. Both the lookup and the cleanup at start have to draw the line at the same place.
    const Case cases[] = {
        {"lookup, exactly ten days", tenDays, false, true},
        {"lookup, one tick less", tenDays - TimeSpan(1), false, false},
        {"start, exactly ten days", tenDays, true, true},
        {"start, one tick less", tenDays - TimeSpan(1), true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A key of its own per case, so entries from earlier cases cannot answer for this one.
        const std::string key = test.name;
        _clock.Set(Start);
        (void)Get(key);
        // Taken after the entry has been stored, so the check below sees only the second lookup's
        // production.
        const int callsBefore = _producer.calls;
        _clock.Set(Start + test.age);
        if (test.atStart) {
            _cache = MakeCache();
            // Has to be checked before the next lookup, which would put an expired entry back.
            EXPECT_EQ(fs::exists(FileOf(key)), !test.expired);
            EXPECT_EQ(_sql->Table<ImageCacheMeta>()
                          .Where(Companion::SqlField<&ImageCacheMeta::Key> == _cache->Hash(key))
                          .FirstOrDefault()
                          .has_value(),
                      !test.expired);
        }
        (void)Get(key);
        EXPECT_EQ(_producer.calls, callsBefore + (test.expired ? 1 : 0));
        EXPECT_TRUE(fs::exists(FileOf(key)));
    }
    // Every case ends with its entry present, and an expired one gets a single row again, so there
    // are as many rows as cases.
    EXPECT_EQ(Rows().size(), std::size(cases));
}

TEST_F(ImageCacheTests, RowWithoutItsFileIsProducedAgainAndTheRowUpdated) {
    (void)Get("key");
    // The row now promises a file that is not there. The lookup must produce the image, write the
    // file and renew the time in the existing row.
    fs::remove(FileOf("key"));
    _clock.Advance(TimeSpan::FromHours(1));

    EXPECT_TRUE(SamePixels(Get("key"), _producer.image));
    EXPECT_EQ(_producer.calls, 2);
    EXPECT_TRUE(fs::exists(FileOf("key")));
    std::vector<ImageCacheMeta> rows = Rows();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].LastAccessTimeUtc, Start + TimeSpan::FromHours(1));
}

TEST_F(ImageCacheTests, GarbageFileIsLoggedOnceAndReplacedByAGoodOne) {
    (void)Get("key");
    WriteFile(FileOf("key"), "this is not a picture");

    EXPECT_TRUE(SamePixels(Get("key"), _producer.image));
    EXPECT_EQ(_producer.calls, 2);
    std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1U);
    // Only the start of the message is fixed: the tag, the path and a line break. What follows is
    // left open.
    EXPECT_EQ(errors[0].rfind("[ImageCache]: Failed to read file: " + FileOf("key").string() + "\n", 0), 0U)
        << errors[0];
    // Cleared so that the check at the end sees only errors from reading the replacement.
    _log.Clear();
    // The replacement is a good file.
    EXPECT_TRUE(SamePixels(Get("key"), _producer.image));
    EXPECT_EQ(_producer.calls, 2);
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_EQ(Rows().size(), 1U);
}

TEST_F(ImageCacheTests, FailedProductionLeavesNoFileNoTemporaryFileAndNoRow) {
    struct Case {
        const char* name;
        std::function<Task<ImageInfo>(CancellationToken)> produce;
        bool canceled;
    };
    const Case cases[] = {
        {"producer throws",
         [](CancellationToken) -> Task<ImageInfo> {
             return Task<ImageInfo>::FromException(std::make_exception_ptr(Platform::IOException("offline")));
         },
         false},
        {"producer cancelled", [](CancellationToken) { return Task<ImageInfo>::FromCanceled(); }, true},
        {"image the encoder refuses",
         [](CancellationToken) {
             // A 4 by 4 image with 3 bytes of data, fewer than one byte per pixel. Production
             // succeeds here and the failure comes only when the image is to be stored.
             return Task<ImageInfo>::FromResult(ImageInfo(4, 4, {1, 2, 3}));
         },
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        _producer.override = test.produce;
        Task<ImageInfo> task = Lookup(test.name);
        Finish(task);
        // The way production ended carries over to the lookup: a cancelled producer gives a
        // cancelled task and not a faulted one.
        EXPECT_TRUE(test.canceled ? task.IsCanceled() : task.IsFaulted());
        EXPECT_TRUE(FilesInFolder().empty());
        EXPECT_TRUE(Rows().empty());
    }
    // The key's lock was given back on every path.
    _producer.override = {};
    // Repeats the key of the first case; if its lock were still held, this lookup would never end.
    EXPECT_TRUE(SamePixels(Get(cases[0].name), _producer.image));
}

TEST_F(ImageCacheTests, FileWithoutRowIsLeftAtStartAndOverwrittenByItsNextLookup) {
    // No lookup has run yet, so the folder may not exist.
    fs::create_directories(_cache->RootDirectory());
    WriteFile(FileOf("key"), "left over");
    _cache = MakeCache();
    EXPECT_TRUE(fs::exists(FileOf("key")));

    // Without a row the file's content is not used: the producer runs once and its image replaces
    // the leftover. The lookup after that is served from disk, with the count still at 1.
    EXPECT_TRUE(SamePixels(Get("key"), _producer.image));
    EXPECT_EQ(_producer.calls, 1);
    EXPECT_EQ(Rows().size(), 1U);
    EXPECT_TRUE(SamePixels(Get("key"), _producer.image));
    EXPECT_EQ(_producer.calls, 1);
}

TEST_F(ImageCacheTests, CancellationWhileReadingKeepsTheEntryAndLogsNothing) {
    (void)Get("key");
    Platform::CancellationTokenSource source;
    Task<ImageInfo> task;
    {
        // The scope sets the order: the lookup starts and is cancelled while no worker is free,
        // and leaving the block frees them. Cancelling after the block would race with the decode.
        PoolBlocker blocker;
        task = Lookup("key", source.Token());
        // The decode of the file is queued behind the blocked workers.
        EXPECT_FALSE(task.IsCompleted());
        source.Cancel();
    }
    Finish(task);
    EXPECT_TRUE(task.IsCanceled());
    // Unlike a garbage file, a cancelled read says nothing about the entry, so there is no error,
    // nothing is removed, and the next lookup still finds the file.
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_TRUE(fs::exists(FileOf("key")));
    EXPECT_EQ(Rows().size(), 1U);
    EXPECT_TRUE(SamePixels(Get("key"), _producer.image));
    EXPECT_EQ(_producer.calls, 1);
}

TEST_F(ImageCacheTests, DatabaseThatIsNotADatabaseLeavesTheCacheEmptyButWorking) {
    // The files turn to garbage under the open connection: the database and
    // its write-ahead log and index, which would otherwise still serve it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path file = _sql->DatabaseFile();
        // Appends to the file name itself, where /= would add a path component. The empty suffix
        // is the database file.
        file += suffix;
        WriteFile(file, std::string(4096, 'x'));
    }
    _cache = MakeCache();
    // One error for the whole start, raised when the index is opened. The cache is created all the
    // same.
    ASSERT_EQ(ErrorLines().size(), 1U);
    EXPECT_NE(ErrorLines()[0].find("Failed to open the image cache index"), std::string::npos);
    EXPECT_NE(ErrorLines()[0].find("file is not a database"), std::string::npos) << ErrorLines()[0];

    EXPECT_TRUE(SamePixels(Get("key"), _producer.image));
    EXPECT_TRUE(SamePixels(Get("key"), _producer.image));
    // Neither lookup finds an entry, so each one produces its image, and nothing is written to the
    // folder that would have no row.
    EXPECT_EQ(_producer.calls, 2);
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(ImageCacheTests, ArgumentErrors) {
    // Errors in the arguments of the cache's own GetAsync come back as a faulted task. The
    // extension and the constructor, in the table below, throw at the call instead.
    Task<ImageInfo> emptyKey = Lookup("");
    ASSERT_TRUE(emptyKey.IsFaulted());
    EXPECT_THROW(emptyKey.Result(), Platform::ArgumentException);
    // A bare nullptr would not tell the template what the factory's type is, so the cast spells it
    // out to match the int state.
    Task<ImageInfo> nullFactory =
        _cache->GetAsync("key", 0, static_cast<Task<ImageInfo> (*)(const int&, CancellationToken)>(nullptr));
    ASSERT_TRUE(nullFactory.IsFaulted());
    EXPECT_THROW(nullFactory.Result(), Platform::ArgumentNullException);
    EXPECT_EQ(_producer.calls, 0);

    const auto produce = [](CancellationToken) {
        return Task<ImageInfo>::FromResult(Testing::PatternImage(1, 1));
    };
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string parameter;
    };
    const Case cases[] = {
        {"null cache", [&] { (void)Companion::ImageCacheExtensions::GetAsync(nullptr, "key", produce); },
         "cache"},
        {"empty key", [&] { (void)Companion::ImageCacheExtensions::GetAsync(_cache.get(), "", produce); },
         "key"},
        {"null factory",
         [&] { (void)Companion::ImageCacheExtensions::GetAsync(_cache.get(), "key", nullptr); }, "factory"},
        {"null sql service", [&] { ImageCache(nullptr, _decoder, _logger); }, "sqlService"},
        {"null decoder", [&] { ImageCache(_sql, nullptr, _logger); }, "decoder"},
        {"null logger", [&] { ImageCache(_sql, _decoder, nullptr); }, "logger"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        try {
            test.call();
            // Reached only when the call returned without throwing, which is the mistake this
            // table looks for.
            ADD_FAILURE() << "no error at the call";
        } catch (const Platform::ArgumentException& error) {
            // The name shows which check fired; the exception type alone could not tell a missing
            // decoder from a missing logger.
            EXPECT_EQ(error.ParamName(), test.parameter);
        }
    }
    Task<ImageInfo> viaExtension = Companion::ImageCacheExtensions::GetAsync(_cache.get(), "key", produce);
    Finish(viaExtension);
    // A width of 1 comes from the factory given here; the fixture's producer would have given 8.
    EXPECT_EQ(viaExtension.Result().Width(), 1);
}

} // namespace
