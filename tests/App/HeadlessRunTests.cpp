// The built program run headless as a child process, the way a person's
// first and later starts go: its data folder, its configuration override
// pointing at a loopback server (or a refused loopback port), its log on
// standard error.

#include "Platform/Net/LoopbackServer.h"
#include "Platform/Player/PixelImage.h"
#include "Platform/Player/PngFile.h"
#include "Platform/Storage/PlayerSettings.h"
#include "Support/TempDir.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Handed to posix_spawn so that the child inherits this process's environment.
extern char** environ;

namespace Companion::AppTests {

namespace {

// Shared by the stub routes and the SignIns filter, so both mean the same path.
constexpr const char* SignInPath = "/mobile/sign-in";

// The sign-in requests among all a run made (a signed-in start goes on to load its screens).
std::vector<Testing::RecordedRequest> SignIns(const Testing::LoopbackServer& server) {
    // Keeps the server's order of requests, which lets a test take index 1 as the sign-in of its
    // second run.
    std::vector<Testing::RecordedRequest> signIns;
    for (const Testing::RecordedRequest& request : server.Requests()) {
        if (request.Target == SignInPath) {
            signIns.push_back(request);
        }
    }
    return signIns;
}

// ExitCode stays -1 when the child could not be started; otherwise it is the exit status, or 128
// plus the signal that ended the child. Errors holds everything the child wrote to standard error.
struct RunResult {
    int ExitCode = -1;
    std::string Errors;
};

// A missing file reads as an empty string, so the caller's search fails instead of an exception
// being thrown.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Each test gets its own temporary folder, while the runs inside one test share it; that is how a
// second run sees what the first one stored.
class HeadlessRun : public ::testing::Test {
protected:
    HeadlessRun() {
        // The folders must exist before the first run, because PointAt opens a file in the
        // configuration folder and an output stream makes no directories.
        std::filesystem::create_directories(DataDir());
        std::filesystem::create_directories(ConfigDir());
    }

    std::filesystem::path DataDir() const { return _temp.Path() / "data"; }
    std::filesystem::path ConfigDir() const { return _temp.Path() / "config"; }

    // The temporary stream closes at the end of the statement, so the file is complete before a
    // following Run starts the program.
    void PointAt(const std::string& baseUrl) const {
        std::ofstream(ConfigDir() / "ApiClient_Config.json")
            << nlohmann::json{{"ReleaseBaseUrl", baseUrl}}.dump();
    }

    // Runs `companion --headless --data-dir D --config C ARGUMENTS...` and
    // waits for it to end; once its log holds `stopOnceLogged` the program is
    // asked to end (SIGTERM, as a person's Ctrl-C).
    RunResult Run(const std::vector<std::string>& options, const std::string& stopOnceLogged = {}) {
        std::vector<std::string> arguments{COMPANION_EXECUTABLE, "--headless", "--data-dir",
                                           DataDir().string(),   "--config",   ConfigDir().string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        // posix_spawn wants an array of mutable pointers ended by null. The pointers lead into the
        // strings of `arguments`, so that vector must not change from here until the child is
        // started.
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);

        RunResult result;
        int errors[2];
        // Close-on-exec keeps both original pipe ends out of the child. The copy that dup2 makes
        // as its standard error does not carry the flag and stays open.
        if (pipe2(errors, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "cannot make a pipe";
            return result;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
        pid_t child = 0;
        // Returns the error number itself instead of setting errno, which is why `spawned` is what
        // the failure message prints.
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to drop its own write end; while it is open, read would never report the
        // end of the stream and the loop below would hang.
        close(errors[1]);
        if (spawned != 0) {
            close(errors[0]);
            ADD_FAILURE() << "cannot start " << COMPANION_EXECUTABLE << ": " << spawned;
            return result;
        }
        bool stopped = false;
        char buffer[4096];
        ssize_t count = 0;
        // Reads until the end of the stream, not just until the marker, so the log stays complete
        // after the stop request. Draining it all along also keeps the child from blocking on a
        // full pipe.
        while ((count = read(errors[0], buffer, sizeof buffer)) != 0) {
            if (count < 0) {
                // An interrupted read is repeated; another error ends the reading, and the child
                // is still waited for below.
                if (errno == EINTR) {
                    continue;
                }
                break;
            }
            result.Errors.append(buffer, static_cast<std::size_t>(count));
            // Searches the whole log so far, not only the new block, so a marker split over two
            // reads is found. The check for an empty marker is needed because an empty string is
            // found in any text, which would stop the child at its first output.
            if (!stopped && !stopOnceLogged.empty() &&
                result.Errors.find(stopOnceLogged) != std::string::npos) {
                kill(child, SIGTERM);
                stopped = true;
            }
        }
        close(errors[0]);
        int status = 0;
        // Repeats the wait when a signal interrupts it, so the child is reaped and `status` is
        // filled before it is read.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // Follows the shell's convention: a child killed by SIGTERM (15) gives 143. A test that
        // stops the program and expects 0 therefore also checks that it handles the signal and
        // ends in order.
        result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return result;
    }

    // Builds the settings anew from the data folder on each call, so a check made after a run sees
    // what that run left behind.
    std::string Stored(const std::string& key) const {
        return Platform::Storage::PlayerSettings(DataDir()).GetString(key);
    }
    // Meant for the time between runs: the value is saved before returning, so the next start
    // finds it.
    void Store(const std::string& key, const std::string& value) const {
        Platform::Storage::PlayerSettings settings(DataDir());
        settings.SetString(key, value);
        settings.Save();
    }

    // Every call writes the same file, which works because Run returns only after its child has
    // ended. The file name also shows up in the script error messages that the tests expect.
    std::string WriteScript(const std::string& text) const {
        const std::filesystem::path path = _temp.Path() / "script.txt";
        std::ofstream(path) << text;
        return path.string();
    }

    // The stored value is itself JSON text with a Tokens array. Missing or malformed text makes
    // the parser throw, which fails the test.
    std::vector<std::string> DemonstrationTokens() const {
        return nlohmann::json::parse(Stored("StabQRs")).at("Tokens").get<std::vector<std::string>>();
    }

private:
    Testing::TempDir _temp;
};

// A first start needs no network: its frames may run unpaced.
const std::vector<std::string> FastTwoSeconds{"--fast", "--quit-after", "2"};

} // namespace

// Runs the program twice over one data folder: the first start must create two different tokens of
// 60 characters, and the second must leave an edited list as it is.
TEST_F(HeadlessRun, NewUserGetsDemonstrationTokensAndGreetingsAndTheSettingsSurviveTheNextRun) {
    // Nothing listens there: a first start must not need the server.
    PointAt("http://127.0.0.1:1");

    const RunResult first = Run(FastTwoSeconds);
    EXPECT_EQ(first.ExitCode, 0) << first.Errors;
    EXPECT_NE(first.Errors.find("First screen: Greetings"), std::string::npos) << first.Errors;
    EXPECT_EQ(first.Errors.find("Error"), std::string::npos) << first.Errors;
    // Asserted, not just expected, so that a list that was never written stops the test here with
    // a clear failure instead of a parse error in the next step.
    ASSERT_NE(ReadFile(DataDir() / "settings.json").find("\"StabQRs\""), std::string::npos);
    const std::vector<std::string> tokens = DemonstrationTokens();
    ASSERT_EQ(tokens.size(), 2U);
    EXPECT_NE(tokens[0], tokens[1]);
    for (const std::string& token : tokens) {
        EXPECT_EQ(token.size(), 60U);
    }

    // A shortened list stays shortened: seeding happens only when the key is missing.
    Store("StabQRs", nlohmann::json{{"Tokens", {tokens[1]}}}.dump());
    // One token in place of two is what tells the outcomes apart: seeding again would bring the
    // list back to two, while an untouched list still holds only tokens[1].
    const RunResult second = Run(FastTwoSeconds);
    EXPECT_EQ(second.ExitCode, 0) << second.Errors;
    EXPECT_NE(second.Errors.find("First screen: Greetings"), std::string::npos) << second.Errors;
    EXPECT_EQ(DemonstrationTokens(), std::vector<std::string>{tokens[1]});
}

// One stored token, the server's answer to it and the expected outcome. Demonstration chooses
// between a token the first run stored and a fixed user token; SignInSent says whether exactly one
// request or none must arrive.
struct StoredTokenCase {
    const char* Name;
    bool Demonstration;
    int SignInStatus;
    const char* Screen;
    bool SignInSent;
};

class HeadlessRunWithStoredToken : public HeadlessRun,
                                   public ::testing::WithParamInterface<StoredTokenCase> {};

// Lets a first run fill the data folder, stores a token as the user's own, then starts again and
// checks the chosen screen, the requests and the log.
TEST_P(HeadlessRunWithStoredToken, ChoosesTheFirstScreenAndKeepsTheToken) {
    const StoredTokenCase& tokenCase = GetParam();
    Testing::LoopbackServer server;
    server.Server().Post(SignInPath, [&tokenCase](const httplib::Request&, httplib::Response& response) {
        response.status = tokenCase.SignInStatus;
        response.set_content(tokenCase.SignInStatus == 200 ? R"({"access_token":"A1","token_type":"JWT"})"
                                                           : R"({"detail":"refused"})",
                             "application/json");
    });
    server.Start();
    PointAt(server.BaseUrl());

    // A first run makes the demonstration tokens as a new user's would.
    ASSERT_EQ(Run(FastTwoSeconds).ExitCode, 0);
    const std::string token = tokenCase.Demonstration ? DemonstrationTokens()[0] : "user-access-token-7f3a";
    Store("QrGUID", token);

    // The choice is the last step of the start; the program then idles until it is stopped.
    const RunResult run = Run({"--quit-after", "60"}, "First screen: ");
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    // The stop marker ends before the screen's name, but Run reads on to the end of the log, so
    // the name is there. The closing line break keeps a longer name from matching.
    EXPECT_NE(run.Errors.find(std::string("First screen: ") + tokenCase.Screen + "\n"), std::string::npos)
        << run.Errors;
    // Checked for each kind of token, accepted, refused or demonstration: its text must not appear
    // anywhere in the log.
    EXPECT_EQ(run.Errors.find(token), std::string::npos) << "the access token is logged";
    // The server has recorded both runs, so a count of 1 also shows that the first run, made
    // before a token was stored, sent no sign-in.
    const std::vector<Testing::RecordedRequest> requests = SignIns(server);
    ASSERT_EQ(requests.size(), tokenCase.SignInSent ? 1U : 0U);
    if (tokenCase.SignInSent) {
        EXPECT_EQ(requests[0].Target, SignInPath);
        EXPECT_NE(requests[0].Body.find(token), std::string::npos) << requests[0].Body;
    }
    // Holds for the refused token too: a 401 leads to Greetings but must not erase what is stored.
    EXPECT_EQ(Stored("QrGUID"), token);
}

// An accepted token leads to Loading and a refused one to Greetings, each after one request. The
// demonstration token must send none; its status of 200 would only matter if a request were sent
// by mistake, and the count would then fail. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Tokens, HeadlessRunWithStoredToken,
    ::testing::Values(StoredTokenCase{"Accepted", false, 200, "Loading", true},
                      StoredTokenCase{"Refused", false, 401, "Greetings", true},
                      StoredTokenCase{"Demonstration", true, 200, "Demonstration", false}),
    [](const ::testing::TestParamInfo<StoredTokenCase>& info) { return info.param.Name; });

} // namespace Companion::AppTests

namespace Companion::AppTests {

// Runs without --fast, with a spinning thread for each core and an answer that takes 300 ms, and
// expects the sign-in still to finish within the 3 seconds the program is given.
TEST_F(HeadlessRun, PacedRunSignsInWithASlowServerWhileEveryCoreIsBusy) {
    Testing::LoopbackServer server;
    server.Server().Post(SignInPath, [](const httplib::Request&, httplib::Response& response) {
        // The answer's delay is the point of the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        response.set_content(R"({"access_token":"A1","token_type":"JWT"})", "application/json");
    });
    server.Start();
    PointAt(server.BaseUrl());
    Store("QrGUID", "user-access-token-7f3a");

    std::atomic<bool> loaded{true};
    std::vector<std::thread> load;
    // hardware_concurrency may return 0 when the number is unknown; the maximum still gives one
    // busy thread.
    for (unsigned core = 0; core < std::max(1U, std::thread::hardware_concurrency()); ++core) {
        load.emplace_back([&loaded] {
            // Volatile makes each increment a real memory access, so the compiler cannot reduce
            // the loop to nothing.
            volatile std::uint64_t spin = 0;
            // Relaxed order is enough because the flag only ends the loop and hands over no other
            // data.
            while (loaded.load(std::memory_order_relaxed)) {
                spin = spin + 1;
            }
        });
    }
    // No stop marker is passed, so the program runs its full time and must end by itself.
    const RunResult run = Run({"--quit-after", "3"});
    // The threads are released and joined before the checks: destroying a std::thread that is
    // still joinable would terminate the whole test program.
    loaded = false;
    for (std::thread& thread : load) {
        thread.join();
    }
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    EXPECT_NE(run.Errors.find("First screen: Loading\n"), std::string::npos) << run.Errors;
    EXPECT_EQ(SignIns(server).size(), 1U);
}

// One script with its extra options, the exit code it must lead to and a text that the log must
// contain.
struct ScriptCase {
    const char* Name;
    std::vector<std::string> Options;
    std::string Script;
    int ExitCode;
    std::string Message;
};

class HeadlessScriptedRun : public HeadlessRun, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(HeadlessScriptedRun, EndsWithTheScriptOrFailsNamingTheLine) {
    const ScriptCase& scriptCase = GetParam();
    // Nothing listens there: the first screen comes without the server.
    PointAt("http://127.0.0.1:1");
    std::vector<std::string> options = scriptCase.Options;
    // No --quit-after is given, so the script has to end the run, either with quit, by failing or,
    // as in the first case, by running out of lines.
    options.insert(options.end(), {"--script", WriteScript(scriptCase.Script)});
    const RunResult run = Run(options);
    EXPECT_EQ(run.ExitCode, scriptCase.ExitCode) << run.Errors;
    EXPECT_NE(run.Errors.find(scriptCase.Message), std::string::npos) << run.Errors;
}

// Failing runs are fast: their timeouts count player time.
INSTANTIATE_TEST_SUITE_P(
    Scripts, HeadlessScriptedRun,
    ::testing::Values(
        ScriptCase{"WaitUntilLogLineAndIdle",
                   {},
                   "wait-until First screen: Greetings 5\nwait-idle 5\n",
                   0,
                   "First screen: Greetings"},
        ScriptCase{"WaitUntilTimesOut",
                   {"--fast"},
                   "# nothing says this\nwait-until Never said 2\nquit\n",
                   1,
                   "script.txt: line 2: no log line or visible text contained 'Never said' within 2 s"},
        ScriptCase{"TapTargetMissing",
                   {"--fast"},
                   "wait 1f\ntap No such button\n",
                   1,
                   "script.txt: line 2: nothing to tap is named or shows 'No such button' (looked for 5 s)"},
        ScriptCase{"ExpectTextMissing",
                   {"--fast"},
                   "expect-text No such text\n",
                   1,
                   "script.txt: line 1: no visible text contains 'No such text'"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.Name; });

} // namespace Companion::AppTests

namespace Companion::AppTests {

namespace {

// A PNG of `text` as a QR code on white, as a phone's camera would see a headset's screen.
void WriteQrPicture(const std::filesystem::path& path, const std::string& text) {
    // The margin of 4 modules is the quiet zone that the QR standard asks for around a code, which
    // readers use to tell it from its surroundings.
    const ZXing::BitMatrix code =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(4).encode(text, 480, 480);
    Platform::PixelImage picture{
        640, 480, std::vector<Platform::Color32>(640 * 480, Platform::Color32{255, 255, 255, 255})};
    // Centres the code in the landscape picture: a code of 480 by 480 gets left = 80 and top = 0.
    const int left = (640 - code.width()) / 2;
    const int top = (480 - code.height()) / 2;
    for (int y = 0; y < code.height(); ++y) {
        for (int x = 0; x < code.width(); ++x) {
            // Only dark modules are written, as the picture starts out white. Pixels lie row by
            // row, so with left = 80 and top = 0 the point x = 5, y = 2 is at 2 * 640 + 80 + 5 =
            // 1365.
            if (code.get(x, y)) {
                picture.Pixels[static_cast<std::size_t>((top + y) * 640 + left + x)] =
                    Platform::Color32{0, 0, 0, 255};
            }
        }
    }
    Platform::PngFile::Write(path, picture);
}

} // namespace

// Follows a new user from the scan to the next start: the first run reads the token from a camera
// picture and signs in, and the second must sign in with the stored token and no camera.
TEST_F(HeadlessRun, NewUserScansTheHeadsetsCodeAndTheNextStartSignsInWithTheStoredToken) {
    const std::string token = "headset-user-token-5c21";
    Testing::LoopbackServer server;
    server.Server().Post(SignInPath, [&token](const httplib::Request& request, httplib::Response& response) {
        // A body without qr_token yields the empty default, which differs from the token and is
        // refused. Only a correctly decoded picture can therefore get the 200.
        if (nlohmann::json::parse(request.body).value("qr_token", "") == token) {
            response.set_content(R"({"access_token":"A1","token_type":"JWT"})", "application/json");
        } else {
            response.status = 401;
        }
    });
    server.Start();
    PointAt(server.BaseUrl());
    // Lies beside the data folder, not in it, so the program's own files stay separate while the
    // picture still belongs to the test's temporary folder.
    const std::filesystem::path picture = DataDir().parent_path() / "headset-code.png";
    WriteQrPicture(picture, token);

    // The camera is there, so it counts as allowed: the scan button leads straight to the scan.
    const RunResult first = Run({"--camera-image", picture.string(), "--quit-after", "60", "--script",
                                 WriteScript("wait-until \"Scan QR code\" 20\n"
                                             "wait 0.6s\n"
                                             "tap \"Scan QR code\"\n"
                                             "wait-until \"Signed in\" 30\n"
                                             "wait-until \"Continue\" 30\n"
                                             "quit\n")});
    EXPECT_EQ(first.ExitCode, 0) << first.Errors;
    // Exactly one request is allowed, so a scanner that sends the same code again while it stays
    // in view fails here.
    const std::vector<Testing::RecordedRequest> signIns = SignIns(server);
    ASSERT_EQ(signIns.size(), 1U) << first.Errors;
    EXPECT_EQ(signIns[0].Target, SignInPath);
    // Compares parsed JSON, so the order of the keys does not matter, but an additional key would
    // fail and firebase_token must be present as null.
    EXPECT_EQ(nlohmann::json::parse(signIns[0].Body),
              (nlohmann::json{{"qr_token", token}, {"firebase_token", nullptr}}));
    // A new user's sign-in leads on to the welcome tutorial.
    EXPECT_EQ(first.Errors.find("Error during FSM execution"), std::string::npos) << first.Errors;
    EXPECT_EQ(first.Errors.find(token), std::string::npos) << "the scanned token is logged";
    // The scan has to store the token under the key that the other tests fill by hand, since the
    // second run depends on it.
    EXPECT_EQ(Stored("QrGUID"), token);

    const RunResult second = Run({"--quit-after", "60"}, "First screen: ");
    EXPECT_EQ(second.ExitCode, 0) << second.Errors;
    EXPECT_NE(second.Errors.find("First screen: Loading\n"), std::string::npos) << second.Errors;
    // Requests add up over both runs, so 2 means one sign-in each. It is an assertion because
    // index 1 is read next.
    ASSERT_EQ(SignIns(server).size(), 2U);
    EXPECT_NE(SignIns(server)[1].Body.find(token), std::string::npos);
}

} // namespace Companion::AppTests

namespace Companion::AppTests {

namespace {

// A point of the 1080 × 2400 canvas, y from the top, in a headless screenshot.
Platform::Color32 CanvasPixel(const Platform::PixelImage& shot, float x, float y) {
    // Scales each axis by itself: x = 540 is column 270 in a shot 540 pixels wide. The clamp keeps
    // the far edge inside, as x = 1080 would otherwise give one column too many.
    return shot.At(
        std::clamp(static_cast<int>(x * static_cast<float>(shot.Width) / 1080), 0, shot.Width - 1),
        std::clamp(static_cast<int>(y * static_cast<float>(shot.Height) / 2400), 0, shot.Height - 1));
}

// Each colour channel must lie within the tolerance on its own; alpha is not compared.
bool Near(Platform::Color32 pixel, Platform::Color32 expected, int tolerance) {
    return std::abs(pixel.R - expected.R) <= tolerance && std::abs(pixel.G - expected.G) <= tolerance &&
           std::abs(pixel.B - expected.B) <= tolerance;
}

// True when some pixel of the canvas box is near `expected`: the ink of a text or an icon.
bool AnyNear(const Platform::PixelImage& shot, float left, float top, float right, float bottom,
             Platform::Color32 expected, int tolerance) {
    // Looks at every second canvas unit in both directions, edges included. A box of 480 by 80
    // takes up to 241 * 41 = 9881 points, and the first match ends the search.
    for (float y = top; y <= bottom; y += 2) {
        for (float x = left; x <= right; x += 2) {
            if (Near(CanvasPixel(shot, x, y), expected, tolerance)) {
                return true;
            }
        }
    }
    return false;
}

// A single point with the colour expected there, for flat areas such as buttons and backgrounds.
struct ScreenSample {
    const char* What;
    float X;
    float Y;
    Platform::Color32 Expected;
    // Largest difference allowed per channel; the cases use from 4 for a plain background to 24
    // for the night sky.
    int Tolerance;
};

// A box in which the ink colour must turn up somewhere, so a text or icon is checked without
// fixing the exact position of its strokes.
struct TextSample {
    const char* What;
    float Left;
    float Top;
    float Right;
    float Bottom;
    Platform::Color32 Ink;
};

// The palette is written out here instead of being asked of the program, so a colour changed there
// makes the screen tests fail.
constexpr Platform::Color32 Navy{11, 11, 30, 255};
constexpr Platform::Color32 Surface{22, 22, 58, 255};
constexpr Platform::Color32 Gold{212, 175, 55, 255};
constexpr Platform::Color32 White{255, 255, 255, 255};
constexpr Platform::Color32 Red{255, 90, 95, 255};

// One screen to reach and photograph, with the points and boxes to check in the picture.
struct ScreenCase {
    const char* Name;
    // "code": the camera shows a code the server refuses; "blank": a plain picture; "": no camera.
    const char* Camera;
    // Goes between the shared opening steps and the screenshot command, so it must end with a line
    // break; otherwise the screenshot command would become part of its last line.
    std::string Script;
    std::vector<ScreenSample> Samples;
    std::vector<TextSample> Texts;
};

class OnboardingScreens : public HeadlessRun, public ::testing::WithParamInterface<ScreenCase> {};

// Drives the program to one screen by script, has it save a screenshot and compares chosen points
// and boxes with the expected colours.
TEST_P(OnboardingScreens, LookAsDesigned) {
    const ScreenCase& screen = GetParam();
    Testing::LoopbackServer server;
    // Refuses every sign-in, which is what brings the case with a readable code to its failure
    // screen.
    server.Server().Post(SignInPath,
                         [](const httplib::Request&, httplib::Response& response) { response.status = 401; });
    server.Start();
    PointAt(server.BaseUrl());
    // Kept beside the test binary, for a person to look at.
    std::filesystem::create_directories("screens");
    // The path is absolute because it travels through the script into another process, and the
    // test reads the same file afterwards.
    const std::filesystem::path shotPath =
        std::filesystem::absolute("screens") / (std::string(screen.Name) + ".png");
    std::vector<std::string> options{"--quit-after", "60"};
    // Converted to a string first, since comparing two character pointers would compare addresses
    // and not text.
    if (std::string(screen.Camera) == "code") {
        const std::filesystem::path picture = DataDir().parent_path() / "camera.png";
        WriteQrPicture(picture, "refused-user-token");
        options.insert(options.end(), {"--camera-image", picture.string()});
    } else if (std::string(screen.Camera) == "blank") {
        const std::filesystem::path picture = DataDir().parent_path() / "camera.png";
        // An all-white picture holds no code, so the scan keeps waiting. It also makes the colours
        // predictable: white in the window, and 102 under the scrim, which is 40 percent of 255.
        Platform::PngFile::Write(
            picture, Platform::PixelImage{64, 48, std::vector<Platform::Color32>(64 * 48, White)});
        options.insert(options.end(), {"--camera-image", picture.string()});
    }
    options.insert(options.end(),
                   {"--script", WriteScript("wait-until \"Scan QR code\" 20\nwait 0.6s\n" + screen.Script +
                                            "screenshot " + shotPath.string() + "\nquit\n")});
    const RunResult run = Run(options);
    // Must stop the test on failure: a picture left by an earlier run may still lie at this path
    // and would otherwise be judged in place of the new one.
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    const Platform::PixelImage shot = Platform::PngFile::Read(shotPath);
    // Expectations, not assertions, so one run reports every wrong spot; the message gives the
    // colour actually found.
    for (const ScreenSample& sample : screen.Samples) {
        const Platform::Color32 pixel = CanvasPixel(shot, sample.X, sample.Y);
        EXPECT_TRUE(Near(pixel, sample.Expected, sample.Tolerance))
            << sample.What << ": " << int(pixel.R) << "," << int(pixel.G) << "," << int(pixel.B);
    }
    // The wide tolerance of 40 accepts strokes whose smoothed edges are mixed with the background.
    for (const TextSample& text : screen.Texts) {
        EXPECT_TRUE(AnyNear(shot, text.Left, text.Top, text.Right, text.Bottom, text.Ink, 40)) << text.What;
    }
}

// Positions are canvas units with y from the top. Flat colours are sampled away from the
// lettering: the scan button is tested at x = 200, while the box for its label starts at 300.
INSTANTIATE_TEST_SUITE_P(
    Screens, OnboardingScreens,
    ::testing::Values(
        ScreenCase{"Greetings",
                   "",
                   "wait 1s\n",
                   {{"scan button", 200, 2100, Gold, 12}, {"night sky at the top", 40, 40, Navy, 24}},
                   {{"scan button label", 300, 2060, 780, 2140, Navy},
                    {"policy link", 300, 2160, 780, 2210, Gold},
                    {"environment name", 150, 1400, 900, 1500, White}}},
        ScreenCase{
            "DocumentsPage",
            "",
            "tap \"Privacy policy\"\nwait 1.2s\n",
            {{"background", 540, 1900, Navy, 4}, {"first document row", 90, 382, Surface, 6}},
            {{"title", 48, 180, 600, 250, White}, {"first document's name", 90, 350, 700, 420, White}}},
        ScreenCase{
            "CameraPermission",
            "",
            "tap \"Scan QR code\"\nwait 1s\n",
            {{"allow button", 200, 2100, Gold, 12}, {"background corner", 20, 2300, Navy, 6}},
            {{"explanation title", 200, 960, 880, 1040, White}, {"qr icon", 440, 620, 640, 820, Gold}}},
        ScreenCase{
            "ScanWaiting",
            "blank",
            "tap \"Scan QR code\"\nwait 1.5s\n",
            {{"camera picture in the window", 540, 1000, White, 8},
             {"scrim over the picture", 540, 400, {102, 102, 102, 255}, 8},
             {"close button", 490, 2124, Surface, 8}},
            {{"frame corner", 176, 836, 280, 940, Gold}, {"instruction", 100, 1624, 980, 1720, White}}},
        ScreenCase{
            "ScanFailed",
            "code",
            "tap \"Scan QR code\"\nwait-until \"Couldn't sign in\" 20\nwait 1.5s\n",
            {{"close button", 490, 2124, Surface, 8}},
            {{"failure text", 100, 1624, 980, 1700, Red}, {"failed icon", 460, 1120, 620, 1280, Red}}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.Name; });

} // namespace

} // namespace Companion::AppTests

namespace Companion::AppTests {

namespace {

// A loopback port nobody listens on.
int ClosedPort() {
    const int socketHandle = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the zeroed address is 0, which asks the system to pick a free one. The socket
    // never listens, so connecting to that port is refused.
    bind(socketHandle, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Reads back the port the system picked; bind does not write it into the address.
    getsockname(socketHandle, reinterpret_cast<sockaddr*>(&address), &length);
    close(socketHandle);
    // The port is stored in network byte order and has to be converted before it goes into a URL.
    return ntohs(address.sin_port);
}

} // namespace

// Takes three starts: one to create the demonstration tokens, one to scan such a token and add a
// task by hand, and one to find that task again, all without a reachable server.
TEST_F(HeadlessRun, DemonstrationTaskAddedWithoutAServerIsThereAfterARestart) {
    // A refused port instead of a stub server, so an attempt to connect can show up as an error in
    // the log checked at the end.
    PointAt("http://127.0.0.1:" + std::to_string(ClosedPort()));
    ASSERT_EQ(Run(FastTwoSeconds).ExitCode, 0);
    // Only a token this data folder already holds is used, so the picture can be drawn only after
    // the first start.
    const std::string token = DemonstrationTokens().at(0);
    const std::filesystem::path picture = DataDir().parent_path() / "demonstration-code.png";
    WriteQrPicture(picture, token);

    const RunResult first =
        Run({"--camera-image", picture.string(), "--quit-after", "90", "--script",
             WriteScript("wait-until \"Scan QR code\" 20\n"
                         "wait 0.6s\n"
                         "tap \"Scan QR code\"\n"
                         "wait-until \"Nothing waiting\" 30\n"
                         // The dock's fourth tab (its caption shows only when it is active).
                         "wait 1s\n"
                         "tap 946 128\n"
                         "wait-until \"Add task\" 10\n"
                         "wait 0.5s\n"
                         "tap \"Add task\"\n"
                         "wait-until \"What needs doing?\" 10\n"
                         "wait 1s\n"
                         // The task's text field.
                         "tap 540 2034\n"
                         "wait 0.3s\n"
                         "type Купить хлеб\n"
                         "wait 0.3s\n"
                         "tap Save\n"
                         "wait-until \"Add task\" 10\n"
                         "wait-until \"Купить хлеб\" 10\n"
                         "quit\n")});
    EXPECT_EQ(first.ExitCode, 0) << first.Errors;
    // Compares the stored text exactly, which fixes the field order, the status number and the
    // Cyrillic name kept as plain UTF-8 without escapes.
    EXPECT_EQ(Stored("Tasks"), R"([{"TaskName":"Купить хлеб","TaskStatus":1}])") << first.Errors;
    // The scanned demonstration token is kept like a user's own, which lets the next start return
    // to the mode without a scan.
    EXPECT_EQ(Stored("QrGUID"), token);

    // The next start goes straight back into the mode, its home showing the stored task.
    const RunResult second =
        Run({"--quit-after", "60", "--script",
             WriteScript("wait-until \"Купить хлеб\" 30\nexpect-text \"All tasks\"\nquit\n")});
    // A wait or text check that fails ends the script with 1, so this one check also covers the
    // task and the heading.
    EXPECT_EQ(second.ExitCode, 0) << second.Errors;
    for (const RunResult* run : {&first, &second}) {
        // Nothing tried the server: no connection was refused, and the token is never logged.
        EXPECT_EQ(run->Errors.find("onnect"), std::string::npos) << run->Errors;
        EXPECT_EQ(run->Errors.find(token), std::string::npos) << run->Errors;
    }
}

} // namespace Companion::AppTests
