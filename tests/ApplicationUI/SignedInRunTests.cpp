// The built program, run headless with a stored token against the loopback
// platform: it signs in, shows the home tab, and a script taps through the
// dock's four tabs, taking a screenshot of the home and of the chat tab.

#include "MainWindow/HomeRoutes.h"
#include "Platform/Player/PngFile.h"
#include "Platform/Storage/PlayerSettings.h"
#include "Platform/UI/Theme.h"
#include "Support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace Companion::SignedInRunTests {

namespace {

namespace Colors = Platform::Theme::Colors;
using Platform::Color32;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Holds the routes in a base class, because bases are built before members and destroyed after
// them. The server's setup callback in SignedInRun uses _home, which therefore has to exist before
// _server and outlive it.
struct HomeRoutesFirst {
    HomeTesting::HomeRoutes _home;
};

// Prepares what a signed-in user's machine would hold, namely settings and configuration in a
// temporary folder, then starts the program as a separate process. The two sides meet through
// files, the loopback server and the exit code.
class SignedInRun : protected HomeRoutesFirst, public ::testing::Test {
protected:
    SignedInRun()
        : _server([this](httplib::Server& server, const std::string& baseUrl) {
              // Puts the home routes on the same server that answers the chat, so one base address
              // in the configuration serves both.
              _home.Install(server, baseUrl);
          }) {
        _home.SetPartner(_home.Partner());
        _home.QueueNews({{200, HomeTesting::HomeRoutes::FeedPage(
                                   {_home.FeedItem(1, "app-news"), _home.FeedItem(2, "project-news"),
                                    _home.FeedItem(3, "app-news", "2024-02-29T08:00:00Z")})}});
        // The script later waits for this very text on the chat tab, so the two must be changed
        // together.
        _server.Add("web", "Hello! How can I help?");
        std::filesystem::create_directories(_temp.Path() / "data");
        std::filesystem::create_directories(_temp.Path() / "config");
        // The folder must exist by now, as a stream does not create it. The temporary stream
        // closes at the end of the statement, so the file is complete before the program starts.
        std::ofstream(_temp.Path() / "config" / "ApiClient_Config.json")
            << nlohmann::json{{"ReleaseBaseUrl", _server.BaseUrl()}}.dump();
        Platform::Storage::PlayerSettings settings(_temp.Path() / "data");
        settings.SetString("QrGUID", "user-access-token-7f3a");
        settings.SetInt("Tutorial", 1);
        // The program reads these values in its own process, so they have to be on disk and not
        // merely in this object.
        settings.Save();
    }
    // The body runs before _server is destroyed, so the routes are opened while the server still
    // exists.
    ~SignedInRun() override { _home.OpenAll(); }

    // Runs the program with `script`; its log is what it wrote on standard error.
    int Run(const std::string& script) {
        std::ofstream(_temp.Path() / "script.txt") << script;
        const std::string command =
            std::string(COMPANION_EXECUTABLE) + " --headless --data-dir " + (_temp.Path() / "data").string() +
            " --config " + (_temp.Path() / "config").string() +
            " --log-level debug --quit-after 120 --script " + (_temp.Path() / "script.txt").string() +
            " 2> " + (_temp.Path() / "log.txt").string();
        // Blocks until the program has ended, so the log, the screenshots and the recorded
        // requests are final when they are read.
        const int status = std::system(command.c_str());
        _log = ReadFile(_temp.Path() / "log.txt");
        // The raw status packs the exit code together with how the process ended, so it has to be
        // unpacked. An end without an exit code becomes -1, which cannot pass for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path Shot(const char* name) const { return _temp.Path() / name; }

    // Copies a screenshot out of the temporary folder when the environment variable names a
    // folder, which must already exist. Pictures of an earlier run are replaced.
    static void Keep(const std::filesystem::path& shot, const char* name) {
        if (const char* folder = std::getenv("COMPANION_KEEP_SCREENSHOTS")) {
            std::filesystem::copy_file(shot, std::filesystem::path(folder) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    Testing::TempDir _temp;
    ChatTesting::ChatServer _server;
    std::string _log;
};

// Takes points of a layout 1080 wide and scales both axes by the width. In a picture 540 wide the
// scale is 0.5, so (540, 60) is read at (270, 30).
Color32 At(const Platform::PixelImage& shot, float x, float y) {
    const float scale = static_cast<float>(shot.Width) / 1080.0F;
    return shot.At(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

// Allows 8 steps of 255 in each colour channel and ignores alpha. A wanted red of 61 accepts 53 to
// 69.
void ExpectNear(Color32 actual, Platform::Color expected, const char* what) {
    const Color32 wanted = Color32::FromColor(expected);
    EXPECT_NEAR(actual.R, wanted.R, 8) << what;
    EXPECT_NEAR(actual.G, wanted.G, 8) << what;
    EXPECT_NEAR(actual.B, wanted.B, 8) << what;
}

TEST_F(SignedInRun, TapsThroughTheFourTabsAndShowsHomeAndChat) {
    // The waits for a text carry a limit in seconds, the plain waits let pictures and animations
    // settle before a screenshot. The last steps return to the home tab, so the home is shown
    // twice in one run.
    const std::string script = "wait-until \"First screen: Loading\" 20\n"
                               "wait-until FAQ 20\n"
                               "wait 5s\n"
                               "screenshot " +
                               Shot("home.png").string() +
                               "\n"
                               "tap Bonuses\n"
                               "wait 2s\n"
                               "tap Chat\n"
                               "wait-until \"Hello! How can I help?\" 10\n"
                               "wait 3s\n"
                               "screenshot " +
                               Shot("chat.png").string() +
                               "\n"
                               "tap Casino\n"
                               "wait 2s\n"
                               "tap Home\n"
                               "wait-until FAQ 10\n"
                               "wait 1s\n"
                               "quit\n";
    const int exitCode = Run(script);
    // Done before the first assertion, so the pictures of a failed run are kept too. A run that
    // stopped early may lack one, hence the check for existence.
    for (const char* name : {"home.png", "chat.png"}) {
        if (std::filesystem::exists(Shot(name))) {
            Keep(Shot(name), name);
        }
    }
    // Fatal, as the checks below need both screenshots and a run that went through the whole
    // script.
    ASSERT_EQ(exitCode, 0) << _log;
    EXPECT_EQ(_log.find("Error during FSM execution"), std::string::npos) << _log;
    EXPECT_EQ(_log.find("user-access-token-7f3a"), std::string::npos) << "the token reached the log";

    // What the platform saw, tab by tab.
    const std::vector<std::string> paths = _home.Paths();
    const auto saw = [&](const std::string& path) {
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    };
    EXPECT_TRUE(saw("/mobile/sign-in"));
    EXPECT_TRUE(saw("/mobile/news"));
    EXPECT_TRUE(saw("/images/logo.png"));
    EXPECT_TRUE(saw("/images/text-logo.png"));
    EXPECT_TRUE(saw("/images/wide-1.png"));
    EXPECT_TRUE(saw("/mobile/partners"));
    EXPECT_TRUE(saw("/mobile/promo-codes"));
    // The chat's traffic is read from the chat server's own record, not from the list of home
    // paths.
    EXPECT_FALSE(_server.Requests("/mobile/chat/history").empty());
    EXPECT_FALSE(_server.Requests("/mobile/chat/manager/info").empty());
    EXPECT_FALSE(_server.Requests("/sse/chat/mobile").empty());
    // One picture download per address however often the home shows.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/images/logo.png"), 1);

    const Platform::PixelImage home = Platform::PngFile::Read(Shot("home.png"));
    ExpectNear(At(home, 540, 60), Colors::Background, "background above the header");
    ExpectNear(At(home, 300, 430), Platform::Color{0x3D / 255.0F, 0xA5 / 255.0F, 0xF4 / 255.0F, 1},
               "the play button in the partner's colour");
    // This point and the next lie on the same card, near its top and its foot. With the background
    // expected at 570 and at 1180, they pin the card's height from both sides.
    ExpectNear(At(home, 90, 650), Colors::Surface, "the first feature card");
    ExpectNear(At(home, 90, 1060), Colors::Surface, "the feature card's foot, 480 high");
    ExpectNear(At(home, 540, 570), Colors::Background, "between the greetings zone and the pager");
    ExpectNear(At(home, 540, 1180), Colors::Background, "between the pager and the feed");
    ExpectNear(At(home, 540, 2380), Colors::Surface, "the dock");

    const Platform::PixelImage chat = Platform::PngFile::Read(Shot("chat.png"));
    ExpectNear(At(chat, 540, 2380), Colors::Surface, "the dock under the chat");
}

} // namespace

} // namespace Companion::SignedInRunTests
