// Headless screenshots of the content windows, opened through the real
// window service over the real services against a loopback server that
// answers with JSON records and PNG pictures.

#include "BonusesWindow/BonusesInstaller.h"
#include "BonusesWindow/BonusesViewBuilder.h"
#include "BonusesWindow/ContentStack.h"
#include "BonusesWindow/IBonusesWindow.h"
#include "CasinoWindow/CasinoInstaller.h"
#include "CasinoWindow/CasinoViewBuilder.h"
#include "CasinoWindow/ICasino.h"
#include "CasinoWindow/RecordingBrowser.h"
#include "Common/AssetsProvider/AssetsProvider.h"
#include "Common/Sql/SqlService.h"
#include "Db/MediaPathConfig/Impl/MediaPathConfig.h"
#include "FAQWindow/FAQInstaller.h"
#include "FAQWindow/FAQViewBuilder.h"
#include "FAQWindow/IFAQ.h"
#include "FAQWindow/IFAQContent.h"
#include "FeatureWindow/FeatureWindowInstaller.h"
#include "FeatureWindow/FeatureWindowViewBuilder.h"
#include "FeatureWindow/IFeatureWindow.h"
#include "Images/ImageCache.h"
#include "Images/ImageDecoder.h"
#include "NewsWindow/INewsContent.h"
#include "NewsWindow/NewsContentWindowBuilder.h"
#include "NewsWindow/NewsWindowInstaller.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Core/SystemClock.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Player/Player.h"
#include "Platform/Player/PngFile.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/PersistentDataPath.h"
#include "Platform/UI/Theme.h"
#include "Scopes/ApplicationScene.h"
#include "Scopes/MainGameScope.h"
#include "Services/News/ApiStack.h"
#include "Services/News/NewsRepository.h"
#include "Services/PartnersService/PartnersService.h"
#include "Support/TempDir.h"
#include "TextureProvider/TextureProvider.h"
#include "UI/Common/RootsRectProvider.h"
#include "UI/Window/ContainerWindowExtensions.h"
#include "VideoPlayer/VideoPlayer.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Companion::ContentScreens {

namespace {

using nlohmann::json;
using Platform::Color32;
namespace Theme = Platform::Theme;

// Taken from the widths and used for both axes, so it holds for heights only while the picture
// keeps the canvas's proportions.
constexpr float PixelsPerUnit = static_cast<float>(Platform::HeadlessWidth) / Platform::CanvasWidth;

// The pixel at canvas (x, y), y measured from the top as the sketches give it.
Color32 PixelAt(const Platform::PixelImage& image, float x, float y) {
    // The casts cut the fraction off, giving the pixel that contains the point.
    return image.At(static_cast<int>(x * PixelsPerUnit), static_cast<int>(y * PixelsPerUnit));
}

// Each channel may differ by the tolerance on its own, and alpha is not compared. With tolerance
// 8, an expected red of 46 accepts 38 to 54.
bool Near(Color32 pixel, Platform::Color color, int tolerance) {
    const Color32 expected = Color32::FromColor(color);
    return std::abs(pixel.R - expected.R) <= tolerance && std::abs(pixel.G - expected.G) <= tolerance &&
           std::abs(pixel.B - expected.B) <= tolerance;
}

// `color` drawn at its alpha over the background.
Platform::Color OverBackground(Platform::Color color) {
    // Ordinary alpha blending, channel by channel: alpha 0 gives the background, 1 the colour
    // itself. The result is opaque, as the pixels of a screenshot are compared with it.
    const Platform::Color back = Theme::Colors::Background;
    return {back.r + (color.r - back.r) * color.a, back.g + (color.g - back.g) * color.a,
            back.b + (color.b - back.b) * color.a, 1};
}

// `to` laid over `from` at `amount`.
Platform::Color Mix(Platform::Color from, Platform::Color to, float amount) {
    // An amount of 0.3 goes three tenths of the way to the second colour. The alpha of both
    // colours is ignored.
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
            from.b + (to.b - from.b) * amount, 1};
}

// Pixels of the canvas rectangle (top-left x, y; y down) near `color`.
int CountNear(const Platform::PixelImage& image, float x, float y, float width, float height,
              Platform::Color color, int tolerance) {
    // The right and bottom edges are excluded, so rectangles that touch do not count a pixel
    // twice. The result is in screenshot pixels, not canvas units, and grows with the square of
    // PixelsPerUnit.
    int count = 0;
    for (int py = static_cast<int>(y * PixelsPerUnit); py < static_cast<int>((y + height) * PixelsPerUnit);
         ++py) {
        for (int px = static_cast<int>(x * PixelsPerUnit); px < static_cast<int>((x + width) * PixelsPerUnit);
             ++px) {
            count += Near(image.At(px, py), color, tolerance) ? 1 : 0;
        }
    }
    return count;
}

// The content services and a scene scope with the content windows, made
// inside a player run (so the network and the frames are the player's).
struct Screens {
    // Builds the services from the bottom up, fills the window catalogue and the scene, and then
    // registers it all in one container. The tests later reach for the same partners, scope and
    // windows objects that the windows work with.
    explicit Screens(Platform::PlayerContext& context, const std::filesystem::path& folder) {
        // This path is shared by the whole process, so Stop() clears it again.
        Platform::Storage::SetPersistentDataPath(folder);
        sql = std::make_shared<SqlService>(folder);
        cache = std::make_shared<ImageCache>(sql, decoder, api.logger);
        // The cache goes on top of the SQL service and is initialized before the texture provider
        // receives it.
        cache->Initialize();
        textureProvider = std::make_shared<TextureProvider>(api.httpClient, api.pool, decoder, cache);
        partners = std::make_shared<PartnersService>(api.client, textureProvider);
        news = std::make_shared<NewsRepository>(api.client, api.logger);
        NewsContentWindowBuilder::Register(context.Catalogue);
        BonusesViewBuilder::Register(context.Catalogue);
        CasinoViewBuilder::Register(context.Catalogue);
        FAQViewBuilder::Register(context.Catalogue);
        FeatureWindowViewBuilder::Register(context.Catalogue);
        Platform::Scene& scene = context.Scenes.CreateScene("Application");
        ApplicationScene::Build(scene, context.AssetsFolder);
        // The scene has to be built first: its first root object carries the scope component that
        // knows the window roots and the video player.
        objects = scene.GetRootGameObjects().front()->GetComponent<MainGameScope>()->GetSceneObjects();
        // Keys and values are parallel arrays. This single entry is the one the feature page test
        // looks up.
        mediaPaths->FromJson(json::parse(
            R"({"MediaPaths": {"m_keys": ["Goldreach"], "m_values": [{"Path": "videos/Goldreach.mp4"}]}})"));

        Platform::ContainerBuilder builder;
        // Services made above go in as instances, so the container hands out these objects and
        // makes no second ones.
        builder.RegisterInstance<ILogger>(api.logger);
        builder.RegisterInstance<IAssetsProvider>(std::make_shared<AssetsProvider>(context.Assets));
        builder.RegisterInstance<Client>(api.client);
        builder.RegisterInstance<ITextureProvider>(textureProvider);
        builder.RegisterInstance<IPartnersService>(partners);
        builder.RegisterInstance<INewsRepository>(news);
        // Stands in for the real browser, so a link in a window opens nothing outside the test.
        builder.RegisterInstance<IBrowser>(std::make_shared<Testing::RecordingBrowser>());
        builder.RegisterInstance<IMediaPathConfig>(mediaPaths);
        FAQInstaller().Install(builder);
        FeatureWindowInstaller().Install(builder);
        NewsWindowInstaller().Install(builder);
        BonusesInstaller().Install(builder);
        CasinoInstaller().Install(builder);
        // The window service gets its root from the scene, as do the rect provider and the video
        // player below.
        ContainerWindowExtensions::RegisterWindowService(&builder, objects.UIRoot.Get());
        builder.Register<RootsRectProvider>(Platform::Lifetime::Singleton)
            .As<IRootsRectProvider>()
            .WithParameter("topWindowRoot", objects.TopWindowRoot)
            .WithParameter("dockRoot", objects.DockRoot)
            .WithParameter("overlayRoot", objects.OverlayRoot);
        // The media player belongs to the scene. The shared pointer is built on an empty owner, so
        // it only points at the component and never deletes it.
        builder.Register<VideoPlayer>(Platform::Lifetime::Singleton)
            .AsImplementedInterfaces<IVideoPlayer, Platform::IDisposable>()
            .WithParameter(
                std::shared_ptr<Platform::MediaPlayer>(std::shared_ptr<void>(), objects.VideoPlayer.Get()));
        // Comes after the last registration; the window service can be resolved only from the
        // finished scope.
        scope = builder.Build();
        windows = scope->Resolve<IWindowService>();
    }
    // Takes things down from the top: the scope with the windows first, then the texture provider
    // they draw from, then the cache below it. Shoot calls it from the function it hands back to
    // the player.
    void Stop() {
        scope->Dispose();
        textureProvider->Dispose();
        cache->Dispose();
        Platform::Storage::SetPersistentDataPath({});
    }

    // Partners with logos of their colour.
    json Partner(int id, const std::string& name, std::uint32_t rgb) {
        // Room for "#", six digits and the terminating null. The mask keeps the number to six
        // digits: 0x2E7DFF becomes #2E7DFF.
        char color[8];
        std::snprintf(color, sizeof color, "#%06X", rgb & 0xFFFFFFU);
        // Both pictures are queued before the record with their addresses is returned, so the
        // server has an answer by the time a window asks. The logo is a plain square in the
        // partner's colour, which lets a test recognise it by one pixel.
        api.Queue("/img/" + name + "-logo.png", {{200, Testing::SolidPng(96, 96, rgb), "image/png"}});
        api.Queue("/img/" + name + "-text.png", {{200, Testing::SolidPng(240, 64, 0xF2F2F2), "image/png"}});
        return {{"id", id},
                {"name", name},
                {"url", "https://" + name + ".example/"},
                {"logo_url", api.Url("/img/" + name + "-logo.png")},
                {"text_logo_url", api.Url("/img/" + name + "-text.png")},
                {"color", color}};
    }

    // Declared first, so it is made before the other members and destroyed after them.
    Platform::LogCapture log;
    Testing::ApiStack api;
    std::shared_ptr<ImageDecoder> decoder = std::make_shared<ImageDecoder>();
    std::shared_ptr<SqlService> sql;
    std::shared_ptr<ImageCache> cache;
    std::shared_ptr<TextureProvider> textureProvider;
    std::shared_ptr<PartnersService> partners;
    std::shared_ptr<NewsRepository> news;
    std::shared_ptr<MediaPathConfig> mediaPaths = std::make_shared<MediaPathConfig>();
    MainGameScope::SceneObjects objects;
    std::shared_ptr<Platform::LifetimeScope> scope;
    std::shared_ptr<IWindowService> windows;
};

using Scenario = std::function<Platform::Task<>(Screens& screens)>;

// Runs `scenario` in a headless player for `seconds` (or until `script`,
// player commands, has run out) and returns the last frame.
// COMPANION_KEEP_SCREENSHOTS=<folder> keeps it as <name>.png.
Platform::PixelImage Shoot(const std::string& name, Scenario scenario, double seconds = 3,
                           const std::string& script = {}) {
    // The folder is declared before everything that writes into it and is therefore destroyed
    // last.
    Testing::TempDir temp;
    Platform::PlayerOptions options;
    if (!script.empty()) {
        options.Script = temp.Path() / "script.txt";
        std::ofstream(options.Script) << script;
    }
    options.Headless = true;
    options.DataDir = temp.Path() / "data";
    std::filesystem::create_directories(options.DataDir);
    options.Screenshot = temp.Path() / (name + ".png");
    // An upper limit when there is a script, since its quit command can end the run earlier.
    options.QuitAfterSeconds = seconds;
    // Both live outside the callback because the scenario goes on over many frames after the
    // callback has returned, and it holds a reference to the screens all that time.
    std::unique_ptr<Screens> screens;
    Platform::Task<> running;
    Platform::Player player(options, COMPANION_ASSETS);
    const Platform::PlayerRunResult result =
        player.Run([&](Platform::PlayerContext& context) -> std::function<void()> {
            screens = std::make_unique<Screens>(context, temp.Path() / "data");
            // Runs the scenario up to its first unfinished await; the player's frames carry it on
            // from there.
            running = scenario(*screens);
            return [&] {
                // False also for a scenario that ended with an exception, so a failed request that
                // it does not catch fails the test here.
                EXPECT_TRUE(running.IsCompletedSuccessfully()) << name << ": the scenario did not finish";
                screens->Stop();
            };
        });
    EXPECT_EQ(result.ExitCode, 0);
    // Releases the screens while the player still exists. Left to the end of the function they
    // would go after it, since the player is declared later.
    screens.reset();
    // The copy is made only if the run has written a picture, so a failed run does not add a
    // copying error to its own.
    if (const char* keep = std::getenv("COMPANION_KEEP_SCREENSHOTS");
        keep != nullptr && std::filesystem::exists(options.Screenshot)) {
        std::filesystem::copy_file(options.Screenshot, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return Platform::PngFile::Read(options.Screenshot);
}

json Promo(Screens& screens, int id, const std::string& brand, const std::string& title, int hoursLeft,
           bool picture) {
    // Times are counted from now, so an offer with hours left stays current whenever the test
    // runs.
    const Platform::DateTime now = Platform::SystemClock::UtcNow();
    // The code depends on the id: 1 gives LOUNGE37, the text that the scripts wait for, 2 gives
    // LOUNGE74 and 3 gives LOUNGE111. The description is itself JSON inside a string, and its two
    // entries become the two rows of an opened card.
    json record = {{"id", id},
                   {"title", title},
                   {"code", "LOUNGE" + std::to_string(id * 37)},
                   {"description", R"({"Wager":"x30","Min deposit":"10 EUR"})"},
                   {"type", "Free bet"},
                   {"brand", brand},
                   {"activation_url", "https://" + brand + ".example/activate"},
                   {"rules_url", "https://" + brand + ".example/rules"},
                   {"img_url", nullptr},
                   {"created_at", now.AddDays(-1).ToString()},
                   {"expired_at", now.AddHours(hoursLeft).ToString()}};
    // Without a picture the address stays null, and the card shows the partner's logo instead.
    if (picture) {
        screens.api.Queue("/img/bonus" + std::to_string(id) + ".png",
                          {{200, Testing::SolidPng(112, 112, 0x8E44AD), "image/png"}});
        record["img_url"] = screens.api.Url("/img/bonus" + std::to_string(id) + ".png");
    }
    return record;
}

constexpr std::uint32_t NorthBlue = 0x2E7DFF;
constexpr std::uint32_t SouthRose = 0xE0457B;

// Three bonuses of two partners: North's with a picture, South's, North's.
Platform::Task<> ShowThreeBonuses(Screens& screens) {
    // The partners are loaded to the end before the bonuses are asked for, because a card takes
    // its accent and logo from the partner named as its brand.
    screens.api.Queue(
        "/mobile/partners",
        {{200, json::array({screens.Partner(1, "North", NorthBlue), screens.Partner(2, "South", SouthRose)})
                   .dump()}});
    Platform::Task<> partners = screens.partners->InitializeAsync({});
    co_await partners;
    screens.api.Queue("/mobile/promo-codes",
                      {{200, json::array({Promo(screens, 1, "North", "100 free spins", 30, true),
                                          Promo(screens, 2, "South", "50% up to 200 EUR", 5, false),
                                          Promo(screens, 3, "North", "Free bet 20 EUR", 80, false)})
                                 .dump()}});
    auto model = screens.scope->Resolve<IBonusesWindow>();
    // Loading starts before the window opens and is awaited only afterwards, so the window opens
    // while the request may still be under way.
    Platform::Task<> loading = model->LoadBonuses({});
    Platform::Task<std::shared_ptr<IBonusesWindow>> opening =
        screens.windows->OpenAsync<IBonusesWindow>(screens.objects.TopWindowRoot.Get(), false);
    co_await loading;
    co_await opening;
}

// The sketch: bar, sub-header from 208, then cards 360 high, 24 apart.
constexpr float FirstCard = 96 + 96 + 16 + 200 + 8;

// FirstCard comes to 416, so with a step of 384 the three cards start at y 416, 800 and 1184.
TEST(ContentScreens, BonusesShowTheirCardsInTheirPartnersAccent) {
    const Platform::PixelImage shot = Shoot("bonuses", ShowThreeBonuses);
    // The cards begin at x 48, so x 20 is outside them at any height.
    EXPECT_TRUE(Near(PixelAt(shot, 20, 1500), Theme::Colors::Background, 2)) << "background at the margin";
    EXPECT_TRUE(Near(PixelAt(shot, 540, FirstCard + 330), Theme::Colors::Surface, 6)) << "first card";
    // Each card's expand button carries its partner's accent: North, South, North.
    const float openX = 48 + 984 - 32 - 48;
    for (int card = 0; card < 3; ++card) {
        const std::uint32_t accent = card == 1 ? SouthRose : NorthBlue;
        SCOPED_TRACE(card);
        // Sampled 20 units below the button's top and not at its centre, where its icon would get
        // in the way.
        EXPECT_TRUE(
            Near(PixelAt(shot, openX, FirstCard + card * (360 + 24) + 216 + 20), Theme::Hex(accent), 8));
    }
    // Each card's top glows in its partner's accent, fading out before the
    // rounded corners, which keep the background.
    for (int card = 0; card < 3; ++card) {
        const std::uint32_t accent = card == 1 ? SouthRose : NorthBlue;
        SCOPED_TRACE(card);
        const float top = FirstCard + card * (360 + 24);
        // Close to the top edge the glow is the accent at about three tenths over the card's
        // surface. The wide tolerance allows for the gradient.
        EXPECT_TRUE(
            Near(PixelAt(shot, 540, top + 24), Mix(Theme::Colors::Surface, Theme::Hex(accent), 0.3F), 16))
            << "glow";
        EXPECT_TRUE(Near(PixelAt(shot, 540, top + 330), Theme::Colors::Surface, 6)) << "no glow at the foot";
        // Four units in from both edges is still outside the corner's curve.
        EXPECT_TRUE(Near(PixelAt(shot, 48 + 4, top + 4), Theme::Colors::Background, 3)) << "rounded corner";
    }
    // The bonus picture of the first card, the partner's logo standing in on the others.
    EXPECT_TRUE(Near(PixelAt(shot, 48 + 32 + 56, FirstCard + 32 + 56), Theme::Hex(0x8E44AD), 8));
    // The second record has no picture, so the middle of its picture place at (136, 888) shows
    // South's logo, which is a plain square of South's colour.
    EXPECT_TRUE(Near(PixelAt(shot, 48 + 32 + 56, FirstCard + 384 + 32 + 56), Theme::Hex(SouthRose), 8));
    // The titles and the filter's caption are drawn.
    EXPECT_GT(CountNear(shot, 48 + 168, FirstCard + 88, 600, 50, Theme::Colors::Text, 60), 40);
    // Glyph edges are blended, so no single pixel is certain to have the text's colour. A count
    // above a low floor shows that something is written without depending on its shapes.
    EXPECT_GT(CountNear(shot, 176, 208 + 52, 300, 96, Theme::Colors::Text, 60), 20);
}

// The script's y counts from the bottom of a canvas 2400 high: 1344 is 1056 from the top, 256
// below the start of the second card at 800, and 1728 is 672, as far below the first. The second
// card opens downwards, so the first card's button has not moved when the second tap comes. The
// last wait gives the fade time to end before the picture is taken.
TEST(ContentScreens, ACopiedCodeAndAnOpenBonusCard) {
    // Taps in canvas units from the bottom: the second card's expand button,
    // then the first card's copy button.
    const Platform::PixelImage shot = Shoot("bonuses-open", ShowThreeBonuses, 15, R"(wait-until LOUNGE37 10
wait-idle 5
tap 952 1344
tap 792 1728
wait-until Copied 5
wait 0.4s
quit
)");
    // The copied state: "Copied" in the good colour on its tinted field.
    EXPECT_GT(CountNear(shot, 48 + 64, FirstCard + 216, 300, 96, Theme::Colors::Good, 60), 30) << "Copied";
    // Ten units below the field's top and to the right of the word, so only the tint of the field
    // is measured.
    EXPECT_TRUE(Near(PixelAt(shot, 48 + 620, FirstCard + 226),
                     Mix(Theme::Colors::Surface, Theme::Colors::Good, 0.18F), 10))
        << "the field's copied colour";
    // The area is wider than the one searched for "Copied", and not one pixel of the code may
    // remain in it.
    EXPECT_EQ(CountNear(shot, 48 + 64, FirstCard + 216, 400, 96, Theme::Colors::Text, 40), 0)
        << "the code has faded out";
    // The open card: its rows, then the rules row and the activate pill in South's accent.
    constexpr float SecondCard = FirstCard + 360 + 24;
    // 800 + 360 + 3 + 3 · 72 + 8 = 1387. The three rows of 64 units, each with a gap of 8 above
    // it, are the two of the description and the rules row.
    constexpr float Activate = SecondCard + 360 + 3 + 3 * (8 + 64) + 8;
    // Taken near the pill's left end, away from its caption.
    EXPECT_TRUE(Near(PixelAt(shot, 200, Activate + 60), Theme::Hex(SouthRose), 8)) << "activate";
    // The rules row is the last before the pill, from y 1315 to 1379.
    EXPECT_GT(CountNear(shot, 48 + 600, Activate - 8 - 64, 400, 64, Theme::Hex(SouthRose), 40), 20)
        << "Rules";
    // The right 300 units of the first two rows, from y 1171 over 136 units: two rows and the gap
    // between them.
    EXPECT_GT(
        CountNear(shot, 48 + 32 + 920 - 300, SecondCard + 360 + 11, 300, 2 * 64 + 8, Theme::Colors::Text, 60),
        40)
        << "the description rows' values";
}

// The tap at y 2092 from the bottom is 308 from the top, the middle of a field that reaches from
// 260 to 356; x 588 is the middle between 144 and 1032. The partners have to be loaded for the
// menu to list them, so the script waits for the first card's code.
TEST(ContentScreens, TheFilterOffersAllAndEachPartnerUnderItsField) {
    const Platform::PixelImage shot = Shoot("bonuses-filter", ShowThreeBonuses, 15, R"(wait-until LOUNGE37 10
wait-idle 5
tap 588 2092
wait 0.5s
quit
)");
    // "All", North and South on a raised popup as wide as the field (x 144 to the margin).
    constexpr float MenuTop = 208 + 52 + 96 + 8;
    // MenuTop is 364, 8 below the field. Rows follow every 100 units, and three of them are enough
    // for three bonuses because North appears once.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_GT(CountNear(shot, 144 + 32, MenuTop + 8 + row * 100, 300, 96, Theme::Colors::Text, 60), 20);
    }
    // Eight units inside each edge must be popup and eight units outside must not, which fixes its
    // width to that of the field.
    EXPECT_TRUE(Near(PixelAt(shot, 144 + 8, MenuTop + 150), Theme::Colors::RaisedSurface, 6)) << "left edge";
    EXPECT_TRUE(Near(PixelAt(shot, 1032 - 8, MenuTop + 150), Theme::Colors::RaisedSurface, 6))
        << "right edge";
    EXPECT_TRUE(Near(PixelAt(shot, 1032 + 8, MenuTop + 150), Theme::Colors::Background, 3)) << "the margin";
}

// The load is awaited without a catch, so LoadBonuses has to deal with the server's error itself;
// an exception would leave the scenario unfinished in Shoot's eyes.
TEST(ContentScreens, AFailedBonusesRequestShowsTheNoBonusesLook) {
    const Platform::PixelImage shot = Shoot("bonuses-none", [](Screens& screens) -> Platform::Task<> {
        screens.api.Queue("/mobile/promo-codes", {{500, ""}});
        auto model = screens.scope->Resolve<IBonusesWindow>();
        Platform::Task<> loading = model->LoadBonuses({});
        Platform::Task<std::shared_ptr<IBonusesWindow>> opening =
            screens.windows->OpenAsync<IBonusesWindow>(screens.objects.TopWindowRoot.Get(), false);
        co_await loading;
        co_await opening;
    });
    // The caption's colour is partly transparent, so the picture holds its blend with the
    // background.
    EXPECT_GT(CountNear(shot, 240, 1128, 600, 50, OverBackground(Theme::Colors::TextSecondary), 30), 30)
        << "No bonuses here";
}

// The cards are made from partners that are already loaded, so that request is finished before the
// window opens. Initialize comes last, on the window that the opening returns.
TEST(ContentScreens, CasinosShowOneCardPerPartner) {
    const Platform::PixelImage shot = Shoot("casinos", [](Screens& screens) -> Platform::Task<> {
        screens.api.Queue("/mobile/partners", {{200, json::array({screens.Partner(1, "North", NorthBlue),
                                                                  screens.Partner(2, "South", SouthRose)})
                                                         .dump()}});
        Platform::Task<> partners = screens.partners->InitializeAsync({});
        co_await partners;
        Platform::Task<std::shared_ptr<ICasino>> opening =
            screens.windows->OpenAsync<ICasino>(screens.objects.TopWindowRoot.Get(), false);
        std::shared_ptr<ICasino> casino = co_await opening;
        casino->Initialize();
    });
    // Two cards 400 high from y 224 (in the order the partners loaded); each
    // in its partner's accent: the edge bar, the glow under the text logo
    // and the play button.
    for (int card = 0; card < 2; ++card) {
        SCOPED_TRACE(card);
        const float top = 224 + card * (400 + 24);
        // Three units inside the card's left edge, on the narrow accent bar and half way down,
        // clear of the corners.
        const Color32 bar = PixelAt(shot, 51, top + 200);
        // The bar tells which partner the card belongs to, and the checks below then ask for that
        // partner's colour. The order of the cards is left open this way.
        const bool north = Near(bar, Theme::Hex(NorthBlue), 30);
        ASSERT_TRUE(north || Near(bar, Theme::Hex(SouthRose), 30)) << "the partner's accent bar";
        const Platform::Color accent = Theme::Hex(north ? NorthBlue : SouthRose);
        // Twenty units above the lower edge the glow has ended.
        EXPECT_TRUE(Near(PixelAt(shot, 540, top + 400 - 20), Theme::Colors::Surface, 10)) << "card foot";
        EXPECT_TRUE(Near(PixelAt(shot, 540, top + 232), Mix(Theme::Colors::Surface, accent, 0.3F), 20))
            << "glow";
        // Looks for the near-white that Partner() gives to the text logos.
        EXPECT_GT(CountNear(shot, 240, top + 96, 600, 96, Theme::Hex(0xF2F2F2), 40), 200) << "text logo";
        EXPECT_GT(CountNear(shot, 312, top + 272, 360, 96, accent, 40), 50) << "play button";
        // The theme's own accent must not show through where the partner's colour belongs.
        EXPECT_EQ(CountNear(shot, 312, top + 272, 360, 96, Theme::Colors::Accent, 40), 0) << "no gold";
    }
    // The second card ends at 648 + 400 = 1048, so nothing but background is expected here.
    EXPECT_TRUE(Near(PixelAt(shot, 540, 1400), Theme::Colors::Background, 2));
}

// Opening and loading both start before either is awaited, so the page may open before its record
// has come. The picture is queued before the record that names its address.
TEST(ContentScreens, ANewsPageShowsItsPictureTitleAndText) {
    const Platform::PixelImage shot = Shoot("news", [](Screens& screens) -> Platform::Task<> {
        screens.api.Queue("/img/news.png", {{200, Testing::SolidPng(320, 180, 0x1ABC9C), "image/png"}});
        screens.api.Queue(
            "/mobile/news/4",
            {{200, json{{"id", 4},
                        {"title", "The lounge opens a new table"},
                        {"description", "Short"},
                        {"image_url", screens.api.Url("/img/news.png")},
                        {"created_at", "2024-03-05T10:00:00Z"},
                        {"text", "From Friday the lounge has a new roulette table with live dealers "
                                 "every evening. Sign in with your headset to take a seat."},
                        {"type", "app-news"}}
                       .dump()}});
        auto model = screens.scope->Resolve<INewsContent>();
        Platform::Task<std::shared_ptr<INewsContent>> opening =
            screens.windows->OpenAsync<INewsContent>(screens.objects.OverlayRoot.Get(), false);
        Platform::Task<> loading = model->OpenNewsContent(4, {});
        co_await opening;
        co_await loading;
    });
    // A 16:9 picture across 984 units is about 554 high, so its middle lies 277 below its top at
    // 228.
    EXPECT_TRUE(Near(PixelAt(shot, 540, 228 + 277), Theme::Hex(0x1ABC9C), 8)) << "the picture";
    // Starts right under the picture, at y 782.
    EXPECT_GT(CountNear(shot, 48, 228 + 554, 600, 200, Theme::Colors::Text, 60), 80) << "date and title";
    EXPECT_TRUE(Near(PixelAt(shot, 20, 2300), Theme::Colors::Background, 2));
}

// Answers the request with status 500 and expects the error icon and a line of text in the window.
TEST(ContentScreens, AFailedNewsItemShowsAMessageInsteadOfSpinning) {
    const Platform::PixelImage shot = Shoot("news-failed", [](Screens& screens) -> Platform::Task<> {
        screens.api.Queue("/mobile/news/4", {{500, ""}});
        auto model = screens.scope->Resolve<INewsContent>();
        Platform::Task<std::shared_ptr<INewsContent>> opening =
            screens.windows->OpenAsync<INewsContent>(screens.objects.OverlayRoot.Get(), false);
        Platform::Task<> loading = model->OpenNewsContent(4, {});
        co_await opening;
        // The load may pass its error on to the caller. It is swallowed here so that the scenario
        // completes and the picture shows what the window makes of the failure.
        try {
            co_await loading;
        } catch (...) {
        }
    });
    EXPECT_GT(CountNear(shot, 444, 1040, 96, 96, Theme::Colors::Error, 40), 40) << "error icon";
    EXPECT_GT(CountNear(shot, 48, 1168, 984, 62, Theme::Colors::Text, 60), 60) << "the message";
}

// Takes two pictures in two separate player runs. No answers are queued, as the entries come from
// the view builder.
TEST(ContentScreens, TheFaqListAndAnEntry) {
    const Platform::PixelImage list = Shoot("faq", [](Screens& screens) -> Platform::Task<> {
        Platform::Task<std::shared_ptr<IFAQ>> opening =
            screens.windows->OpenAsync<IFAQ>(screens.objects.OverlayRoot.Get(), false);
        co_await opening;
    });
    EXPECT_TRUE(Near(PixelAt(list, 540, 318 + 300), Theme::Colors::Surface, 4)) << "first card";
    EXPECT_TRUE(Near(PixelAt(list, 200, 2160), Theme::Colors::Accent, 4)) << "Ask in chat";
    EXPECT_GT(CountNear(list, 80, 318 + 32, 700, 50, Theme::Colors::Text, 60), 60) << "first question";

    const Platform::PixelImage entry = Shoot("faq-entry", [](Screens& screens) -> Platform::Task<> {
        // The entry is chosen before the window opens, so that it has its text when it appears.
        // Index 2 is the third entry.
        screens.scope->Resolve<IFAQContent>()->Initialize(FAQViewBuilder::Entries()[2]);
        Platform::Task<std::shared_ptr<IFAQContent>> opening =
            screens.windows->OpenAsync<IFAQContent>(screens.objects.OverlayRoot.Get(), false);
        co_await opening;
    });
    EXPECT_GT(CountNear(entry, 48, 208, 984, 62, Theme::Colors::Text, 60), 60) << "the header";
    EXPECT_TRUE(Near(PixelAt(entry, 540, 2000), Theme::Colors::Background, 2));
}

// The video is prepared while the window opens and starts playing once it is ready. The run lasts
// 4 s in place of the usual 3.
TEST(ContentScreens, TheFeaturePageShowsThePromotionVideoAndItsPage) {
    const Platform::PixelImage shot = Shoot(
        "feature",
        [](Screens& screens) -> Platform::Task<> {
            auto video = screens.scope->Resolve<IVideoPlayer>();
            Platform::Task<> preparing =
                video->PrepareVideo(screens.mediaPaths->MediaPaths().at("Goldreach"));
            // The shared model is told which page to show before the window for it is opened.
            screens.scope->Resolve<IFeatureWindow>()->Initialize(EFeatureType::Promotion);
            Platform::Task<std::shared_ptr<IFeatureWindow>> opening =
                screens.windows->OpenAsync<IFeatureWindow>(screens.objects.OverlayRoot.Get(), false);
            co_await preparing;
            video->PlayCurrentVideo();
            co_await opening;
        },
        4);
    // The count is in pixels, so the display's 984 × 554 units are scaled on both axes. Fewer than
    // half may still have the bare surface colour, which leaves room for dark parts of a frame.
    EXPECT_LT(CountNear(shot, 48, 208, 984, 554, Theme::Colors::Surface, 3),
              984 * 554 * PixelsPerUnit * PixelsPerUnit / 2)
        << "the video's picture fills its display";
    // Searches a band of 124 units below the display, whose lower edge is at 208 + 554 = 762.
    EXPECT_GT(CountNear(shot, 48, 810, 984, 124, Theme::Colors::Text, 60), 80) << "the page's title";
}

} // namespace

} // namespace Companion::ContentScreens
