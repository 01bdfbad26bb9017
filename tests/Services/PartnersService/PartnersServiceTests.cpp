/*
 * Drives the partners service against scripted HTTP replies and checks load order, retry after
 * failure, the empty list and cancellation; a separate table checks the colour parser. The fixture
 * stacks storage, image cache, texture provider and service, and serves four small images. A load
 * test queues a reply for the partners address, starts InitializeAsync and steps the player loop
 * until the task ends. Where timing matters, a gate holds one address back so that the test can
 * look at the service, or cancel it, while a request is under way.
 */
#include "Common/Sql/SqlService.h"
#include "Images/ImageCache.h"
#include "Images/ImageDecoder.h"
#include "Platform/Core/SystemClock.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Storage/PersistentDataPath.h"
#include "Services/News/ApiStack.h"
#include "Services/PartnersService/HtmlColor.h"
#include "Services/PartnersService/PartnersService.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"
#include "TextureProvider/TextureProvider.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

namespace {

using Companion::EInitializingState;
using Platform::Task;
using Testing::StackReply;

// A PNG of `width` × 1 pixels of one colour.
std::string Png(int width) {
    // Four bytes per pixel, all 200, so the images differ only in their width.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * 4, 200);
    std::string bytes;
    // The writer hands its output to the callback, which appends to the string, so the result is
    // whole whatever number of pieces it comes in.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &bytes, width, 1, 4, pixels.data(), width * 4);
    return bytes;
}

// Members are built in the order declared and destroyed in reverse: the clock override is in force
// before the API stack exists and outlasts it, and the constructor body can rely on the folder,
// API stack and decoder.
class PartnersServiceTests : public Testing::PlayerLoopFixture {
protected:
    PartnersServiceTests() {
        Platform::Storage::SetPersistentDataPath(_folder.Path());
        _sql = std::make_shared<Companion::SqlService>(_folder.Path());
        _cache = std::make_shared<Companion::ImageCache>(_sql, _decoder, _api.logger);
        _cache->Initialize();
        // Counted before the provider exists, so that whatever the provider or a running exchange
        // holds on the client shows up as a count above this one.
        _httpUsers = _api.httpClient.use_count();
        _provider =
            std::make_shared<Companion::TextureProvider>(_api.httpClient, _api.pool, _decoder, _cache);
        _service = std::make_unique<Companion::PartnersService>(_api.client, _provider);
        // Image n is n pixels wide, so the width of a loaded texture tells which address it came
        // from.
        for (int width = 1; width <= 4; ++width) {
            _api.Queue("/img/" + std::to_string(width) + ".png", {{200, Png(width), "image/png"}});
        }
    }
    // Takes the stack down from the top: service, provider, then cache. The wait at the end uses
    // EXPECT because a fatal assertion cannot be used in a destructor. The storage path is cleared
    // last since it is set for the whole process and would otherwise point later tests at this
    // folder.
    ~PartnersServiceTests() override {
        _service.reset();
        _provider->Dispose();
        _provider.reset();
        _cache->Dispose();
        // Let every cancelled exchange end while the loop still runs.
        EXPECT_TRUE(StepUntil([&] { return _api.httpClient.use_count() == _httpUsers; }, 200'000, 0.0));
        Platform::Storage::SetPersistentDataPath({});
    }

    std::string Partner(int id, const std::string& name, const std::string& color, const std::string& logo,
                        const std::string& textLogo) const {
        return R"({"id":)" + std::to_string(id) + R"(,"name":")" + name + R"(","url":"https://)" + name +
               R"(.example/","logo_url":")" + logo + R"(","text_logo_url":")" + textLogo + R"(","color":")" +
               color + R"("})";
    }
    std::string Image(int width) const { return _api.Url("/img/" + std::to_string(width) + ".png"); }

    // A failed ASSERT leaves only this helper and the calling test runs on, so a test that needs
    // the outcome must check the task itself.
    template <class T> void Finish(const Task<T>& task) {
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 400'000, 0.0)) << "the load never ended";
    }
    // Keeps the order in which the collection iterates, so comparing the result checks order as
    // well as membership.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, partner] : _service->Partners()) {
            names.push_back(name);
        }
        return names;
    }

    Platform::LogCapture _log;
    Platform::ScopedUtcNowOverride _clock{
        Platform::DateTime(2026, 3, 1, 12, 0, 0, Platform::DateTimeKind::Utc)};
    Testing::TempDir _folder;
    Testing::ApiStack _api;
    std::shared_ptr<Companion::ImageDecoder> _decoder = std::make_shared<Companion::ImageDecoder>();
    std::shared_ptr<Companion::SqlService> _sql;
    std::shared_ptr<Companion::ImageCache> _cache;
    std::shared_ptr<Companion::TextureProvider> _provider;
    std::unique_ptr<Companion::PartnersService> _service;
    long _httpUsers = 0;
};

TEST_F(PartnersServiceTests, LoadsPartnersOnceInTheOrderTheirLogosFinish) {
    // North's logo is held back, so South finishes first.
    _api.Queue("/mobile/partners",
               {{200, "[" + Partner(1, "North", "#FF8000", Image(1), Image(2)) + "," +
                          Partner(2, "South", "not a colour", Image(3), Image(4)) + "]"}});
    // Closed before the load starts; otherwise North's logo could arrive first and the order would
    // be left to chance.
    _api.Gate("/img/1.png");
    EXPECT_EQ(_service->InitializingState(), EInitializingState::None);
    Task<> load = _service->InitializeAsync({});
    EXPECT_EQ(_service->InitializingState(), EInitializingState::Pending);
    // A partner can be seen as soon as its own images are ready, so a reader may find a partial
    // list while the state is still Pending.
    ASSERT_TRUE(StepUntil([&] { return _service->Partners().Size() == 1; }, 400'000, 0.0));
    EXPECT_EQ(Names(), std::vector<std::string>{"South"});
    _api.Open("/img/1.png");
    Finish(load);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(_service->InitializingState(), EInitializingState::Done);
    EXPECT_EQ(Names(), (std::vector<std::string>{"South", "North"}));

    const Companion::PartnerData* north = _service->Partners().Find("North");
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->Id, 1);
    EXPECT_EQ(north->Url, "https://North.example/");
    ASSERT_TRUE(north->Logo && north->TextLogo);
    // Widths 1 and 2 show that the two images were not swapped.
    EXPECT_EQ(north->Logo->Texture()->Width(), 1);
    EXPECT_EQ(north->TextLogo->Texture()->Width(), 2);
    // FF is 255, 80 is 128 and 00 is 0; with no alpha digits the colour is opaque.
    EXPECT_EQ(Platform::Color32::FromColor(north->AccentColor), (Platform::Color32{255, 128, 0, 255}));
    const Companion::PartnerData* south = _service->Partners().Find("South");
    ASSERT_NE(south, nullptr);
    EXPECT_EQ(south->AccentColor, Platform::Colors::White)
        << "a colour that does not parse keeps the default";

    // After a successful load the task comes back already completed, without a loop step, and the
    // request count stays at one.
    Task<> again = _service->InitializeAsync({});
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(_api.Targets("/mobile/partners").size(), 1U);
}

// One service instance goes through every case, so each failure has to put it back to None with no
// partners before the next case can load.
TEST_F(PartnersServiceTests, AFailedLoadIsForgottenSoTheNextCallLoadsAgain) {
    struct Case {
        const char* Name;
        StackReply Reply;
    };
    // In the duplicate case all four images can be loaded, which leaves the repeated name as the
    // cause of the fault. The last two cases fail on a logo although the partners reply itself is
    // well formed.
    const std::vector<Case> cases = {
        {"duplicate names",
         {200, "[" + Partner(1, "North", "#fff", Image(1), Image(2)) + "," +
                   Partner(2, "North", "#000", Image(3), Image(4)) + "]"}},
        {"server error", {500, "{}"}},
        {"empty reply", {200, ""}},
        {"relative logo address", {200, "[" + Partner(1, "North", "#fff", "/img/1.png", Image(2)) + "]"}},
        {"missing logo",
         {200, "[" + Partner(1, "North", "#fff", _api.Url("/img/absent.png"), Image(2)) + "]"}},
    };
    std::size_t requests = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        _api.Queue("/mobile/partners", {test.Reply});
        Task<> load = _service->InitializeAsync({});
        Finish(load);
        EXPECT_TRUE(load.IsFaulted());
        EXPECT_EQ(_service->InitializingState(), EInitializingState::None);
        EXPECT_TRUE(_service->Partners().Empty());
        // One more request per case, so the third case expects three; a remembered failure would
        // leave the count behind.
        EXPECT_EQ(_api.Targets("/mobile/partners").size(), ++requests);
    }

    // North also appeared in failed cases, so this load succeeds only if nothing of those attempts
    // was kept.
    _api.Queue("/mobile/partners", {{200, "[" + Partner(1, "North", "#fff", Image(1), Image(2)) + "]"}});
    Task<> retry = _service->InitializeAsync({});
    Finish(retry);
    ASSERT_TRUE(retry.IsCompletedSuccessfully());
    EXPECT_EQ(_service->InitializingState(), EInitializingState::Done);
    EXPECT_EQ(Names(), std::vector<std::string>{"North"});
}

// An empty list ends as Done, yet unlike a filled one it does not stop the next call from asking
// the server again, hence two requests.
TEST_F(PartnersServiceTests, AnEmptyListIsDoneAndAskedForAgainLater) {
    _api.Queue("/mobile/partners", {{200, "[]"}});
    Task<> first = _service->InitializeAsync({});
    Finish(first);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(_service->InitializingState(), EInitializingState::Done);
    EXPECT_TRUE(_service->Partners().Empty());
    Task<> second = _service->InitializeAsync({});
    Finish(second);
    EXPECT_EQ(_api.Targets("/mobile/partners").size(), 2U);
}

TEST_F(PartnersServiceTests, TheTokenStopsOnlyThePartnersRequest) {
    _api.Queue("/mobile/partners", {{200, "[" + Partner(1, "North", "#fff", Image(1), Image(2)) + "]"}});
    _api.Gate("/img/1.png");
    Platform::CancellationTokenSource source;
    Task<> load = _service->InitializeAsync(source.Token());
    // One request waiting at the gate means that the partners reply has been read and the logo is
    // being fetched, so the cancel below comes after the part the token covers.
    ASSERT_TRUE(StepUntil([&] { return _api.WaitingAtGates() == 1; }, 400'000, 0.0));
    source.Cancel();
    _api.Open("/img/1.png");
    Finish(load);
    EXPECT_TRUE(load.IsCompletedSuccessfully()) << "the logos were under way";
    EXPECT_EQ(Names(), std::vector<std::string>{"North"});

    Platform::CancellationTokenSource early;
    // The first service is already loaded and would send no request, so the early cancel needs a
    // fresh one.
    Companion::PartnersService other(_api.client, _provider);
    _api.Gate("/mobile/partners");
    Task<> abandoned = other.InitializeAsync(early.Token());
    ASSERT_TRUE(StepUntil([&] { return _api.WaitingAtGates() == 1; }, 400'000, 0.0));
    early.Cancel();
    _api.Open("/mobile/partners");
    Finish(abandoned);
    EXPECT_TRUE(abandoned.IsCanceled());
    // Back to None, the same state a failed load leaves.
    EXPECT_EQ(other.InitializingState(), EInitializingState::None);
}

TEST(HtmlColorTests, ReadsHexFormsAndNames) {
    struct Case {
        const char* Text;
        std::optional<Platform::Color32> Expected;
    };
    // Short forms double each digit: in #F80 the 8 becomes 88, which is 136, and a fourth digit is
    // alpha. Names match whatever their case. Five digits, a missing # and unlisted names are
    // refused.
    const std::vector<Case> cases = {
        {"#F80", Platform::Color32{255, 136, 0, 255}},
        {"#F808", Platform::Color32{255, 136, 0, 136}},
        {"#ff8000", Platform::Color32{255, 128, 0, 255}},
        {"#FF800080", Platform::Color32{255, 128, 0, 128}},
        {"Red", Platform::Color32{255, 0, 0, 255}},
        {"grey", Platform::Color32{128, 128, 128, 255}},
        {"#GG0000", std::nullopt},
        {"#12345", std::nullopt},
        {"FF8000", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"rebeccapurple", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Text);
        std::optional<Platform::Color> color = Companion::HtmlColor::TryParse(test.Text);
        // Must be fatal: once both sides agree, a parsed colour guarantees that the expected value
        // can be dereferenced too.
        ASSERT_EQ(color.has_value(), test.Expected.has_value());
        if (color) {
            EXPECT_EQ(Platform::Color32::FromColor(*color), *test.Expected);
        }
    }
}

} // namespace
