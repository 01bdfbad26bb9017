#include "Db/ConfigurationLoader.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Log/LogCapture.h"
#include "Support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <type_traits>

namespace Companion {
namespace {

const std::filesystem::path ShippedFolder = COMPANION_SHIPPED_CONFIG;

void Write(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
    std::ofstream(folder / (name + ".json")) << text;
}

const MotionParameters Zero{};

// Every member as a newly created asset reads it; the shipped files differ
// in naming the shipped clip, capping the camera and timing the onboarding.
void ExpectDefaults(const ConfigurationAssets& assets, bool shipped = false) {
    EXPECT_EQ(assets.Tutorial->MaxDockTutorialSteps(), 0);
    EXPECT_EQ(assets.Tutorial->MaxTutorialSteps(), 6);
    EXPECT_FLOAT_EQ(assets.Tutorial->DelayAfterDockTutorial(), 0.6F);

    // Shipped with the onboarding screens' own timing and colours.
    const MotionParameters enter{0.3F, Platform::Ease::OutQuad};
    EXPECT_EQ(assets.GreetingsScreen->TargetButtonOffset(), shipped ? 160 : 0);
    EXPECT_EQ(assets.GreetingsScreen->ButtonMotionParameters(),
              (shipped ? MotionParameters{0.2F, Platform::Ease::InQuad} : Zero));
    EXPECT_EQ(assets.GreetingsScreen->ScrollingMotionParameters(), shipped ? enter : Zero);
    EXPECT_EQ(assets.GreetingsScreen->SnapScrollMotionParameters(), shipped ? enter : Zero);

    // Shipped capped, so a real camera is never asked for more than full HD.
    EXPECT_EQ(assets.Scan->MaxCameraResolution(), shipped ? glm::ivec2(1920, 1080) : glm::ivec2(0, 0));
    EXPECT_FLOAT_EQ(assets.Scan->ScanDelay(), 1.0F);

    if (shipped) {
        // The demonstration tracks, their sound files beside the configuration.
        ASSERT_EQ(assets.Music->GetMusic().size(), 3U);
        EXPECT_EQ(assets.Music->GetMusic()[0].Name, "Night Lounge");
        for (const Music& track : assets.Music->GetMusic()) {
            ASSERT_NE(track.Audio, nullptr);
            EXPECT_EQ(track.Audio->Path().parent_path().parent_path(), ShippedFolder.parent_path());
            EXPECT_TRUE(std::filesystem::exists(track.Audio->Path())) << track.Audio->Path();
        }
    } else {
        EXPECT_TRUE(assets.Music->GetMusic().empty());
    }
    if (shipped) {
        ASSERT_EQ(assets.MediaPaths->MediaPaths().size(), 1U);
        EXPECT_EQ(assets.MediaPaths->MediaPaths().at("Goldreach"),
                  (MediaPath{"videos/Goldreach.mp4", MediaPathType::RelativeToAssetsFolder}));
        EXPECT_TRUE(std::filesystem::exists(ShippedFolder.parent_path() / "videos/Goldreach.mp4"));
    } else {
        EXPECT_TRUE(assets.MediaPaths->MediaPaths().empty());
    }

    EXPECT_FLOAT_EQ(assets.MainWindow->FeedPreloadIndent(), 0.1F);
    EXPECT_EQ(assets.MainWindow->MoveRange(), glm::vec2(0, 0));
    EXPECT_EQ(assets.MainWindow->RotationRange(), glm::vec2(0, 0));
    EXPECT_EQ(assets.MainWindow->MotionDurationRange(), glm::vec2(0, 0));
    EXPECT_EQ(assets.MainWindow->DelayBetweenMotions(), 0);
    EXPECT_EQ(assets.MainWindow->MoveEase(), Platform::Ease::Linear);
    EXPECT_EQ(assets.MainWindow->ScrollMotionParameters(), Zero);

    const GlassesParameters& glasses = *assets.Glasses;
    for (const MotionParameters& motion :
         {glasses.FirstStepMotionParameters(), glasses.SecondStepMotionParameters()}) {
        EXPECT_EQ(motion, Zero);
    }
    EXPECT_EQ(glasses.CameraFadeMotionParameters(), shipped ? enter : Zero);
    EXPECT_EQ(glasses.SuccessMotionParameters(),
              (shipped ? MotionParameters{0.6F, Platform::Ease::OutCubic} : Zero));
    EXPECT_EQ(glasses.FailedMotionParameters(),
              (shipped ? MotionParameters{0.4F, Platform::Ease::OutCubic} : Zero));
    EXPECT_EQ(glasses.ScanningElementsMotionParameters(), shipped ? enter : Zero);
    EXPECT_EQ(glasses.PendingDisableMotionParameters(),
              (shipped ? MotionParameters{0.3F, Platform::Ease::InQuad} : Zero));
    EXPECT_EQ(glasses.SuccessColor(),
              shipped ? Platform::Color(0.239F, 0.863F, 0.518F, 0.3F) : Platform::Color(0, 0, 0, 0));
    EXPECT_EQ(glasses.FailedColor(),
              shipped ? Platform::Color(1.0F, 0.353F, 0.373F, 0.3F) : Platform::Color(0, 0, 0, 0));
    EXPECT_EQ(glasses.FrameSizeDelta(), shipped ? 48 : 0);
    EXPECT_EQ(glasses.FirstGlassesSizeDelta(), glm::vec2(0, 0));
    EXPECT_EQ(glasses.SecondGlassesSizeDelta(), glm::vec2(0, 0));
    EXPECT_EQ(glasses.PikesSizeDelta(), glm::vec2(0, 0));
    EXPECT_EQ(glasses.GlassesMoveDelta(), 0);

    EXPECT_EQ(assets.Chat->PreLoadDifference(), 0);
    EXPECT_EQ(assets.Chat->SnapOffset(), 1);
    EXPECT_FLOAT_EQ(assets.Chat->KeyboardTopPadding(), 12.5F);
    EXPECT_FLOAT_EQ(assets.Chat->ManagerStatusRequestDelayMinutes() * 60, 300.0F);

    const CameraPermissionWindowConfig& camera = *assets.CameraPermissionWindow;
    EXPECT_EQ(camera.AnimationTransitionMotionParameters(), shipped ? enter : Zero);
    EXPECT_EQ(camera.SuccessWindowShowDelay(), shipped ? 1 : 0);
    EXPECT_EQ(camera.SuccessRadialColor(),
              shipped ? Platform::Color(0.239F, 0.863F, 0.518F, 1) : Platform::Color(0, 0, 0, 0));
    EXPECT_EQ(camera.InitialRadialColor(),
              shipped ? Platform::Color(0.831F, 0.686F, 0.216F, 1) : Platform::Color(0, 0, 0, 0));
    EXPECT_EQ(camera.FailedRadialColor(),
              shipped ? Platform::Color(1.0F, 0.353F, 0.373F, 1) : Platform::Color(0, 0, 0, 0));

    EXPECT_EQ(assets.ApiClient->BaseUrl().ToString(), ApiClientConfiguration::PlaceholderBaseUrl);
}

TEST(ConfigurationTest, NewAssetsAndShippedFilesHoldTheDefaults) {
    Testing::TempDir empty;
    Platform::LogCapture capture;
    {
        SCOPED_TRACE("no files");
        ExpectDefaults(ConfigurationLoader({empty.Path()}).LoadAll());
    }
    {
        SCOPED_TRACE("shipped files");
        ExpectDefaults(ConfigurationLoader({ShippedFolder}).LoadAll(), true);
    }
    EXPECT_TRUE(capture.Entries().empty());
    for (std::string_view name :
         {TutorialConfig::AssetName, GreetingsScreenParameters::AssetName, ScanParameters::AssetName,
          MusicConfig::AssetName, MediaPathConfig::AssetName, MainWindowConfig::AssetName,
          GlassesParameters::AssetName, ChatParameters::AssetName, CameraPermissionWindowConfig::AssetName,
          ApiClientConfiguration::AssetName}) {
        EXPECT_TRUE(std::filesystem::exists(ShippedFolder / (std::string(name) + ".json"))) << name;
    }
}

TEST(ConfigurationTest, LaterFoldersOverrideEarlierOnesMemberByMember) {
    Testing::TempDir user;
    Testing::TempDir local;
    Write(user.Path(), "ChatParameters", R"({"SnapOffset": 3, "KeyboardTopPadding": 20})");
    Write(local.Path(), "ChatParameters", R"({"SnapOffset": 4})");
    Write(user.Path(), "MainWindow_Config",
          R"({"MoveRange": [-5, 5], "MoveEase": 6, "ScrollMotionParameters": {"Time": 0.33, "Ease": 4}})");
    Write(user.Path(), "GlassesParameters", R"({"SuccessColor": [0, 1, 0, 1]})");
    Write(user.Path(), "MediaPath_Config",
          R"({"MediaPaths": {"m_keys": ["Goldreach"], "m_values": [{"Path": "videos/goldreach.mp4"}]}})");
    Write(user.Path(), "Music_Config", R"({"Music": [{"Audio": "a.ogg", "Name": "One", "Author": "Me"}]})");

    const ConfigurationAssets assets =
        ConfigurationLoader({ShippedFolder, user.Path(), local.Path()}).LoadAll();
    EXPECT_EQ(assets.Chat->SnapOffset(), 4);
    EXPECT_FLOAT_EQ(assets.Chat->KeyboardTopPadding(), 20);
    EXPECT_FLOAT_EQ(assets.Chat->ManagerStatusRequestDelayMinutes(), 5);
    EXPECT_EQ(assets.MainWindow->MoveRange(), glm::vec2(-5, 5));
    EXPECT_EQ(assets.MainWindow->MoveEase(), Platform::Ease::InOutQuad);
    EXPECT_EQ(assets.MainWindow->ScrollMotionParameters(), (MotionParameters{0.33F, Platform::Ease::InQuad}));
    EXPECT_FLOAT_EQ(assets.MainWindow->FeedPreloadIndent(), 0.1F);
    EXPECT_EQ(assets.Glasses->SuccessColor(), Platform::Color(0, 1, 0, 1));
    EXPECT_EQ(assets.MediaPaths->MediaPaths().at("Goldreach"),
              (MediaPath{"videos/goldreach.mp4", MediaPathType::RelativeToAssetsFolder}));
    EXPECT_THROW(assets.MediaPaths->MediaPaths().at("Elsewhere"), std::out_of_range);
    ASSERT_EQ(assets.Music->GetMusic().size(), 1U);
    EXPECT_EQ(assets.Music->GetMusic()[0].Name, "One");
    EXPECT_EQ(assets.Music->GetMusic()[0].Audio->Path(), user.Path().parent_path() / "a.ogg");
    EXPECT_EQ(assets.Tutorial->MaxTutorialSteps(), 6);
}

TEST(ConfigurationTest, RefusedFileIsLoggedAndSkippedWhole) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"not JSON", R"({"SnapOffset": 3,)"},
        {"not an object", R"([1, 2])"},
        {"wrong type after a good member", R"({"SnapOffset": 3, "KeyboardTopPadding": "wide"})"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Testing::TempDir user;
        Write(user.Path(), "ChatParameters", test.text);
        Platform::LogCapture capture;
        const ChatParameters chat =
            ConfigurationLoader({ShippedFolder, user.Path()}).Load<ChatParameters>("ChatParameters");
        EXPECT_EQ(chat.SnapOffset(), 1);
        EXPECT_FLOAT_EQ(chat.KeyboardTopPadding(), 12.5F);
        const auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1U);
        EXPECT_EQ(entries[0].Type, Platform::LogType::Error);
        EXPECT_NE(entries[0].Message.find("ChatParameters.json"), std::string::npos);
    }
    Testing::TempDir user;
    Write(user.Path(), "MainWindow_Config", R"({"MoveEase": 32})");
    EXPECT_EQ(ConfigurationLoader({user.Path()}).Load<MainWindowConfig>("MainWindow_Config").MoveEase(),
              Platform::Ease::Linear);
}

TEST(ConfigurationTest, BaseUrlAcceptsHttpsAndLoopbackHttpOnly) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://api.casino.example", true},
        {"HTTPS://api.casino.example:8443", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.255.3.4", true},
        {"http://localhost:5000", true},
        {"http://LocalHost", true},
        {"http://[::1]:9000", true},
        {"http://api.casino.example", false},
        {"http://128.0.0.1", false},
        {"http://127.0.0.1.evil.example", false},
        {"http://localhost.evil.example", false},
        {"http://[::2]", false},
        {"ftp://localhost", false},
        {"ws://api.casino.example", false},
        {"api.casino.example", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.url);
        if (test.accepted) {
            EXPECT_EQ(ApiClientConfiguration::ParseBaseUrl(test.url).ToString(), test.url);
        } else {
            EXPECT_THROW(ApiClientConfiguration::ParseBaseUrl(test.url), Platform::FormatException);
        }
    }
}

TEST(ConfigurationTest, BaseUrlComesFromTheReleaseUrlAndRefusesCleartext) {
    Testing::TempDir user;
    Write(user.Path(), "ApiClient_Config",
          R"({"DevBaseUrl": "http://dev.casino.example", "ReleaseBaseUrl": "https://api.casino.example"})");
    const auto configured =
        ConfigurationLoader({ShippedFolder, user.Path()}).Load<ApiClientConfiguration>("ApiClient_Config");
    const Platform::Uri first = configured.BaseUrl();
    const Platform::Uri second = configured.BaseUrl();
    EXPECT_EQ(first.ToString(), "https://api.casino.example");
    EXPECT_EQ(first, second);
    // Each read is a value of its own: what one caller does with it never
    // reaches the next read.
    static_assert(!std::is_reference_v<decltype(configured.BaseUrl())>);
    Platform::Uri changed = configured.BaseUrl();
    changed = Platform::Uri("https://elsewhere.example");
    EXPECT_EQ(configured.BaseUrl().ToString(), "https://api.casino.example");

    Write(user.Path(), "ApiClient_Config", R"({"ReleaseBaseUrl": "http://user:secret@api.casino.example/"})");
    Platform::LogCapture capture;
    const auto refused =
        ConfigurationLoader({ShippedFolder, user.Path()}).Load<ApiClientConfiguration>("ApiClient_Config");
    EXPECT_EQ(refused.BaseUrl().ToString(), ApiClientConfiguration::PlaceholderBaseUrl);
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_NE(entries[0].Message.find("must use https"), std::string::npos);
    EXPECT_EQ(entries[0].Message.find("secret"), std::string::npos);
}

} // namespace
} // namespace Companion
