/*
 * Runs the texture provider against a local HTTP server, with the project's own client, decoder,
 * database and disk cache working in a temporary folder. Frames of the loop are stepped by hand,
 * so a test waits for a load by stepping until it ends, not by blocking. Gates on the server hold
 * downloads at a known point, which lets tests join, cancel or queue loads and then count the
 * requests. The fixture can rebuild provider, cache and database over the same folder to imitate a
 * restart. The last test leaves the fixture aside and builds the services through their
 * installers.
 */
#include "Common/Sql/SqlService.h"
#include "Images/ImageCache.h"
#include "Images/ImageCacheMeta.h"
#include "Images/ImageDecoder.h"
#include "Images/ImagesProjectInstaller.h"
#include "Images/TestImages.h"
#include "Logger/EngineLogger.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Core/SystemClock.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Storage/PersistentDataPath.h"
#include "Server/DefaultHttpClient.h"
#include "Server/HttpRequestBuilderPool.h"
#include "Server/ServerInstaller.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"
#include "TextureProvider/FileNotFoundException.h"
#include "TextureProvider/ImageServer.h"
#include "TextureProvider/TextureProvider.h"
#include "TextureProvider/TextureProviderException.h"
#include "TextureProvider/TextureProviderExtensions.h"
#include "TextureProvider/TextureProviderProjectInstaller.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Companion::ImageInfo;
using Companion::TextureProvider;
using Companion::TextureProviderExtensions;
using Platform::Task;
using Platform::TextureHandle;
using Platform::Uri;

namespace fs = std::filesystem;

// A fixed start, so the age of a cache entry depends only on how far a test advances the clock.
const Platform::DateTime Start(2026, 3, 1, 12, 0, 0, Platform::DateTimeKind::Utc);

// The texture's pixels in the image's order: top row first.
std::vector<Platform::Color32> TopRowFirst(const Platform::Texture2D& texture) {
    std::vector<Platform::Color32> pixels;
    // GetPixel counts rows from the bottom while decoded image data starts at the top, so a
    // texture 9 high is read from y = 8 down to 0.
    for (int y = texture.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < texture.Width(); ++x) {
            pixels.push_back(texture.GetPixel(x, y));
        }
    }
    return pixels;
}

std::vector<Platform::Color32> PixelsOf(const ImageInfo& image) {
    std::vector<Platform::Color32> pixels;
    // Four bytes make one pixel, in the order of Color32's members. Adding 3 to the index skips an
    // incomplete tail and, unlike subtracting from an unsigned size, also holds for empty data.
    for (std::size_t index = 0; index + 3 < image.Data().size(); index += 4) {
        pixels.push_back(
            {image.Data()[index], image.Data()[index + 1], image.Data()[index + 2], image.Data()[index + 3]});
    }
    return pixels;
}

class TextureProviderTests : public Testing::PlayerLoopFixture {
protected:
    TextureProviderTests() {
        // This path is shared by the whole process. It is set before the cache is built, and the
        // destructor clears it so that the next test does not inherit a deleted folder.
        Platform::Storage::SetPersistentDataPath(_folder.Path());
        MakeProvider();
    }
    ~TextureProviderTests() override {
        // The provider holds a share of the HTTP client, so it has to go first. The count then
        // falls to 1, the fixture's own share, once no exchange holds the client any more.
        _provider.reset();
        // Let every cancelled exchange end while the loop still runs.
        EXPECT_TRUE(StepUntil([&] { return _http.use_count() == 1; }, 200'000));
        Platform::Storage::SetPersistentDataPath({});
    }

    void MakeProvider() {
        _sql = std::make_shared<Companion::SqlService>(_folder.Path());
        _cache = std::make_shared<Companion::ImageCache>(_sql, _decoder, _logger);
        // No container runs the start-up work here, so it is called by hand; it creates the table
        // the cache needs.
        _cache->Initialize();
        _provider = std::make_unique<TextureProvider>(_http, _pool, _decoder, _cache);
    }

    // A new provider, cache and database connection over the same folder.
    void Restart() {
        // Taken down from user to used: the provider works with the cache, and the cache with the
        // database. The HTTP client, pool and decoder stay and are used again by the new provider.
        _provider->Dispose();
        _provider.reset();
        _cache->Dispose();
        _cache.reset();
        _sql.reset();
        MakeProvider();
    }

    Task<TextureHandle> Load(const std::string& path, Companion::ProgressReporter progress = {},
                             Platform::CancellationToken token = {}) {
        // The explicit optional picks the URL overload; there is another one that takes a file
        // path.
        return _provider->LoadTextureAsync(std::optional<Uri>(Uri(_server.Url(path))), std::move(progress),
                                           std::move(token));
    }

    template <class T> void Finish(const Task<T>& task) {
        // The 200,000 frames are a limit, not a wait: stepping stops as soon as the task ends. A
        // failed ASSERT leaves only this helper, so callers still check how the task ended.
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 200'000)) << "the load never ended";
    }

    // Neither a file nor a row for the image of `path`.
    bool NothingCached(const std::string& path) {
        // The hash of the full URL is both the file name and the key of the row. The ".temp" name
        // is checked as well, so a half-written file counts as something left behind.
        const std::string hash = _cache->Hash(_server.Url(path));
        return !fs::exists(_cache->RootDirectory() / hash) &&
               !fs::exists(_cache->RootDirectory() / (hash + ".temp")) &&
               !_sql->Table<Companion::ImageCacheMeta>()
                    .Where(Companion::SqlField<&Companion::ImageCacheMeta::Key> == hash)
                    .FirstOrDefault();
    }

    Platform::LogCapture _log;
    // Replaces the current UTC time while the fixture lives, so tests can age the cache without
    // waiting.
    Platform::ScopedUtcNowOverride _clock{Start};
    // Members are destroyed in reverse order, so the folder outlives the database and cache that
    // keep files in it, and the server outlives the client that talks to it.
    Testing::TempDir _folder;
    Testing::ImageServer _server;
    std::shared_ptr<Companion::EngineLogger> _logger = std::make_shared<Companion::EngineLogger>();
    std::shared_ptr<Companion::DefaultHttpClient> _http =
        std::make_shared<Companion::DefaultHttpClient>(_logger);
    std::shared_ptr<Companion::HttpRequestBuilderPool> _pool =
        std::make_shared<Companion::HttpRequestBuilderPool>();
    std::shared_ptr<Companion::ImageDecoder> _decoder = std::make_shared<Companion::ImageDecoder>();
    std::shared_ptr<Companion::SqlService> _sql;
    std::shared_ptr<Companion::ImageCache> _cache;
    std::unique_ptr<TextureProvider> _provider;
};

TEST_F(TextureProviderTests, TwoCallersOfOneUrlShareOneDownloadAndOneTexture) {
    // Width and height differ, so swapping them would show up in the sprite's rectangle.
    const ImageInfo image = Testing::PatternImage(12, 9);
    _server.Serve("/a.png", Testing::PngBytes(image));
    // The gate keeps the download running until both callers have asked; without it the second
    // might find a finished texture.
    _server.Gate("/a.png");
    Task<std::shared_ptr<Platform::Sprite>> first =
        TextureProviderExtensions::LoadSpriteAsync(_provider.get(), Uri(_server.Url("/a.png")));
    Task<std::shared_ptr<Platform::Sprite>> second =
        TextureProviderExtensions::LoadSpriteAsync(_provider.get(), Uri(_server.Url("/a.png")));
    ASSERT_TRUE(StepUntil([&] { return _server.WaitingAtGates() == 1; }, 200'000));
    _server.Open("/a.png");
    Finish(first);
    Finish(second);

    EXPECT_EQ(_server.RequestCount("/a.png"), 1);
    const std::shared_ptr<Platform::Sprite> left = first.Result();
    const std::shared_ptr<Platform::Sprite> right = second.Result();
    // Each caller gets a sprite of its own, but both sprites draw from the same texture.
    EXPECT_NE(left, right);
    EXPECT_EQ(left->Texture(), right->Texture());
    EXPECT_EQ(left->GetRect(), (Platform::Rect{0, 0, 12, 9}));
    EXPECT_EQ(left->Pivot(), glm::vec2(0.5F, 0.5F));
    EXPECT_EQ(left->PixelsPerUnit(), 100.0F);
    EXPECT_EQ(TopRowFirst(*left->Texture()), PixelsOf(image));
}

TEST_F(TextureProviderTests, CancelledCallerEndsAloneAndTheLoadStaysForLaterCallers) {
    _server.Serve("/a.png", Testing::PngBytes(Testing::PatternImage(4, 4)));
    _server.Gate("/a.png");
    Platform::CancellationTokenSource caller;
    Task<TextureHandle> cancelled = Load("/a.png", {}, caller.Token());
    Task<TextureHandle> patient = Load("/a.png");
    ASSERT_TRUE(StepUntil([&] { return _server.WaitingAtGates() == 1; }, 200'000));
    caller.Cancel();
    // No frame is stepped after Cancel: the cancelled caller ends at once, while the download goes
    // on for the other one.
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_FALSE(patient.IsCompleted());

    _server.Open("/a.png");
    Finish(patient);
    ASSERT_TRUE(patient.IsCompletedSuccessfully());
    Task<TextureHandle> later = Load("/a.png");
    // Complete without stepping a frame, so the texture came from the provider's memory and not
    // from a new request or the disk.
    ASSERT_TRUE(later.IsCompletedSuccessfully());
    EXPECT_EQ(later.Result(), patient.Result());
    EXPECT_EQ(_server.RequestCount("/a.png"), 1);
}

TEST_F(TextureProviderTests, ReplyWithoutAnImageFailsIsNotCachedAndTheNextRequestDownloadsAgain) {
    const std::string png = Testing::PngBytes(Testing::PatternImage(4, 4));
    struct Case {
        const char* name;
        std::string body;
        int status;
        bool decoderError;
    };
    // The status is judged before the body: a valid PNG sent with 500 fails as a provider error. A
    // page sent with 200 passes that check and fails in the decoder, with a different exception
    // type.
    const Case cases[] = {
        {"404 page", "<html><body>Not Found</body></html>", 404, false},
        {"200 page", "<html><body>Hello</body></html>", 200, true},
        {"500 with an image body", png, 500, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Gives /404i, /200p and /500i, so each case has its own load and its own request count.
        const std::string path =
            std::string("/") + std::to_string(test.status) + (test.decoderError ? "p" : "i");
        _server.Serve(path, test.body, test.status, "text/html");
        Task<TextureHandle> failed = Load(path);
        Finish(failed);
        ASSERT_TRUE(failed.IsFaulted());
        if (test.decoderError) {
            EXPECT_THROW(failed.Result(), Platform::InvalidDataException);
        } else {
            EXPECT_THROW(failed.Result(), Companion::TextureProviderException);
        }
        EXPECT_TRUE(NothingCached(path));

        // The same path now serves an image. A second request and a successful load show that the
        // failure was not remembered.
        _server.Serve(path, png);
        Task<TextureHandle> retried = Load(path);
        Finish(retried);
        EXPECT_TRUE(retried.IsCompletedSuccessfully());
        EXPECT_EQ(_server.RequestCount(path), 2);
    }
}

TEST_F(TextureProviderTests, RestartWithinTenDaysReadsTheImageFromDiskWithoutARequest) {
    _server.Serve("/photo.jpg", Testing::JpegBytes(32, 24), 200, "image/jpeg");
    Task<TextureHandle> first = Load("/photo.jpg");
    Finish(first);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    // Copied now, because disposing the provider during the restart destroys the textures it made.
    const std::vector<Platform::Color32> pixels = TopRowFirst(*first.Result());

    // Still within the time the cache keeps an image, so the stored copy has to be used.
    _clock.Advance(Platform::TimeSpan::FromDays(9));
    // Drops the textures held in memory; with the request count staying at 1, the second load can
    // only have come from disk.
    Restart();
    Task<TextureHandle> second = Load("/photo.jpg");
    Finish(second);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(TopRowFirst(*second.Result()), pixels);
    EXPECT_EQ(_server.RequestCount("/photo.jpg"), 1);
}

TEST_F(TextureProviderTests, LoadsRunThreeAtATimeAndTheRestStartInTheOrderAsked) {
    std::vector<Task<TextureHandle>> loads;
    std::vector<std::vector<float>> reports(5);
    const auto path = [](int index) { return "/gated/" + std::to_string(index) + ".png"; };
    for (int index = 0; index < 5; ++index) {
        _server.Serve(path(index), Testing::PngBytes(Testing::PatternImage(3, 3, index)));
        _server.Gate(path(index));
        loads.push_back(
            Load(path(index), [&reports, index](float value) { reports[index].push_back(value); }));
    }
    ASSERT_TRUE(StepUntil([&] { return _server.WaitingAtGates() == 3; }, 200'000));
    // Extra frames give a fourth request the chance to appear if the limit did not hold.
    Step(20);
    std::vector<std::string> arrivals = _server.Arrivals();
    // The first three loads run side by side and may reach the server in any order, so the
    // arrivals are sorted before comparing.
    std::sort(arrivals.begin(), arrivals.end());
    EXPECT_EQ(arrivals, (std::vector<std::string>{path(0), path(1), path(2)}));
    // A queued load reports nothing, not even 0, until its turn comes.
    EXPECT_TRUE(reports[3].empty());
    EXPECT_TRUE(reports[4].empty());

    _server.Open(path(1));
    Finish(loads[1]);
    // Load 1 was finished first, so its handler has already left the gate and a count of 3 must
    // include a new arrival. The free place goes to load 3, the next one asked for, and 4 goes on
    // waiting.
    ASSERT_TRUE(StepUntil([&] { return _server.WaitingAtGates() == 3; }, 200'000));
    EXPECT_EQ(_server.Arrivals().back(), path(3));
    EXPECT_EQ(reports[3], std::vector<float>{0.0F});
    EXPECT_TRUE(reports[4].empty());

    _server.Open(path(0));
    Finish(loads[0]);
    // Now 2, 3 and 4 are held at their gates, and nothing is left in the queue.
    ASSERT_TRUE(StepUntil([&] { return _server.WaitingAtGates() == 3; }, 200'000));
    EXPECT_EQ(_server.Arrivals().back(), path(4));
    for (int index : {2, 3, 4}) {
        _server.Open(path(index));
    }
    for (const Task<TextureHandle>& load : loads) {
        Finish(load);
        EXPECT_TRUE(load.IsCompletedSuccessfully());
    }
}

TEST_F(TextureProviderTests, OnlyTheCallerThatStartsALoadHearsItsProgress) {
    const std::string png = Testing::PngBytes(Testing::PatternImage(5, 5));
    const fs::path file = _folder.Path() / "local.png";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // load reads it.
    std::ofstream(file, std::ios::binary) << png;
    _server.Serve("/a.png", png);

    struct Case {
        const char* name;
        std::function<Task<TextureHandle>(Companion::ProgressReporter)> load;
        std::vector<float> expected;
    };
    // The expected lists are exact, so a missing, repeated or additional report fails the test. A
    // file passes through other steps than a URL and reports four values instead of three.
    const Case cases[] = {
        {"url",
         [&](Companion::ProgressReporter progress) { return Load("/a.png", std::move(progress)); },
         {0.0F, 0.9F, 1.0F}},
        {"file",
         [&](Companion::ProgressReporter progress) {
             return _provider->LoadTextureAsync(std::optional<fs::path>(file), std::move(progress));
         },
         {0.0F, 0.1F, 0.8F, 1.0F}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<float> first;
        std::vector<float> second;
        Task<TextureHandle> starter = test.load([&](float value) { first.push_back(value); });
        // Asked before a frame has run since the first call. It gets the same texture, but its own
        // reporter is never called.
        Task<TextureHandle> joiner = test.load([&](float value) { second.push_back(value); });
        Finish(starter);
        Finish(joiner);
        EXPECT_EQ(first, test.expected);
        EXPECT_TRUE(second.empty());
        EXPECT_EQ(starter.Result(), joiner.Result());
    }
    // The same file spelled another way is the same entry.
    Task<TextureHandle> again =
        _provider->LoadTextureAsync(std::optional<fs::path>(_folder.Path() / "." / "local.png"));
    // The path with "/./" in it completes without a frame, so it was matched to the texture
    // already loaded.
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    // Files are not put into the disk cache; only the URL's entry is there.
    EXPECT_EQ(_sql->Table<Companion::ImageCacheMeta>().ToList().size(), 1U);
}

TEST_F(TextureProviderTests, BadArgumentsFailTheLoadWithoutARequest) {
    const fs::path missing = _folder.Path() / "missing.png";
    struct Case {
        const char* name;
        std::function<Task<TextureHandle>()> load;
        std::string message;
    };
    const Case cases[] = {
        {"no url", [&] { return _provider->LoadTextureAsync(std::optional<Uri>()); },
         "Value cannot be null. (Parameter 'url')"},
        {"relative url", [&] { return _provider->LoadTextureAsync(std::optional<Uri>(Uri("images/a.png"))); },
         "Must be absolute url (Parameter 'url')"},
        {"ftp url",
         [&] {
             // Swaps the leading "http" for "ftp" and keeps the rest, so the scheme is the only
             // thing wrong with this address.
             return _provider->LoadTextureAsync(
                 std::optional<Uri>(Uri(_server.Url("/a.png").replace(0, 4, "ftp"))));
         },
         "Must be an http or https url (Parameter 'url')"},
        {"file url",
         [&] { return _provider->LoadTextureAsync(std::optional<Uri>(Uri("file:///etc/hostname"))); },
         "Must be an http or https url (Parameter 'url')"},
        {"no file", [&] { return _provider->LoadTextureAsync(std::optional<fs::path>()); },
         "Value cannot be null. (Parameter 'file')"},
        {"missing file", [&] { return _provider->LoadTextureAsync(std::optional<fs::path>(missing)); },
         "File not found"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Task<TextureHandle> load = test.load();
        // Faulted as soon as the call returns, with no frame stepped: a bad argument is reported
        // through the task and not thrown at the caller.
        ASSERT_TRUE(load.IsFaulted());
        try {
            (void)load.Result();
        } catch (const Platform::Exception& error) {
            EXPECT_EQ(std::string(error.what()), test.message);
        }
    }
    try {
        (void)_provider->LoadTextureAsync(std::optional<fs::path>(missing)).Result();
    } catch (const Companion::FileNotFoundException& error) {
        // The message does not say which file is missing; the path travels in the exception.
        EXPECT_EQ(error.FileName(), missing);
    }
    EXPECT_TRUE(_server.Arrivals().empty());

    struct CallCase {
        const char* name;
        std::function<void()> call;
        std::string parameter;
    };
    // Unlike the loads above, these throw at the call itself, before there is a task to look at,
    // and the exception names the offending parameter.
    const CallCase calls[] = {
        {"sprite without provider",
         [&] { (void)TextureProviderExtensions::LoadSpriteAsync(nullptr, Uri("https://a")); },
         "textureProvider"},
        {"sprite without url",
         [&] { (void)TextureProviderExtensions::LoadSpriteAsync(_provider.get(), std::nullopt); }, "url"},
        {"no client", [&] { TextureProvider(nullptr, _pool, _decoder, _cache); }, "httpClient"},
        {"no pool", [&] { TextureProvider(_http, nullptr, _decoder, _cache); }, "httpRequestBuildersPool"},
        {"no decoder", [&] { TextureProvider(_http, _pool, nullptr, _cache); }, "imageDecoder"},
        {"no cache", [&] { TextureProvider(_http, _pool, _decoder, nullptr); }, "imageCache"},
    };
    for (const CallCase& test : calls) {
        SCOPED_TRACE(test.name);
        try {
            test.call();
            // Reached only when the call did not throw; without this line a missing check would
            // pass unnoticed.
            ADD_FAILURE() << "no error at the call";
        } catch (const Platform::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), test.parameter);
        }
    }
}

TEST_F(TextureProviderTests, DisposeDestroysFinishedTexturesAndCancelsRunningLoads) {
    _server.Serve("/done.png", Testing::PngBytes(Testing::PatternImage(4, 4)));
    _server.Serve("/slow.png", Testing::PngBytes(Testing::PatternImage(4, 4)));
    _server.Gate("/slow.png");
    Task<std::shared_ptr<Platform::Sprite>> sprite =
        TextureProviderExtensions::LoadSpriteAsync(_provider.get(), Uri(_server.Url("/done.png")));
    Finish(sprite);
    ASSERT_TRUE(sprite.IsCompletedSuccessfully());
    Task<TextureHandle> running = Load("/slow.png");
    ASSERT_TRUE(StepUntil([&] { return _server.WaitingAtGates() == 1; }, 200'000));
    // The handle tests false once its texture is destroyed. Seeing it true here ties the later
    // change to Dispose.
    ASSERT_TRUE(sprite.Result()->Texture());

    _provider->Dispose();
    EXPECT_FALSE(sprite.Result()->Texture());
    // The gate is still closed, so this load can end only through the cancellation and not through
    // a reply.
    Finish(running);
    EXPECT_TRUE(running.IsCanceled());
}

} // namespace

namespace {

TEST(TextureProviderInstallerTests, ScopeBuildsTheImageServicesAndInitialisesTheCache) {
    // There is no fixture here, so the test makes its own loop. It comes first and therefore
    // outlives the scope and its services.
    Platform::PlayerLoop loop;
    Testing::TempDir folder;
    Platform::Storage::SetPersistentDataPath(folder.Path());
    auto sql = std::make_shared<Companion::SqlService>(folder.Path());
    Platform::ContainerBuilder builder;
    // The same database object is kept in a local variable, so the test can look into it after the
    // scope is built.
    builder.RegisterInstance(sql).As<Companion::ISqlService>();
    builder.RegisterInstance(std::make_shared<Companion::EngineLogger>()).As<Companion::ILogger>();
    Companion::ServerInstaller().Install(builder);
    Companion::TextureProviderProjectInstaller().Install(builder);
    Companion::ImagesProjectInstaller().Install(builder);
    std::shared_ptr<Platform::LifetimeScope> scope = builder.Build();

    // Resolved by interface and then cast, so a binding to some other class would fail here.
    EXPECT_NE(
        std::dynamic_pointer_cast<Companion::TextureProvider>(scope->Resolve<Companion::ITextureProvider>()),
        nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Companion::ImageDecoder>(scope->Resolve<Companion::IImageDecoder>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Companion::ImageCache>(scope->Resolve<Companion::IImageCache>()),
              nullptr);
    // The cache's start-up work made its table.
    EXPECT_NO_THROW(sql->Table<Companion::ImageCacheMeta>().ToList());
    // Disposed while the loop, the folder and the storage path are still there for the services to
    // shut down with.
    scope->Dispose();
    Platform::Storage::SetPersistentDataPath({});
}

} // namespace
