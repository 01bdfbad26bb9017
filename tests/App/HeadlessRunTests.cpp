// The built program run headless as a child process, the way a person's
// first and later starts go: its data folder, its configuration override
// pointing at a loopback server (or a refused loopback port), its log on
// standard error.

#include "Platform/Net/LoopbackServer.h"
#include "Platform/Storage/PlayerSettings.h"
#include "Support/TempDir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Companion::AppTests {

namespace {

constexpr const char* SignInPath = "/mobile/sign-in";

struct RunResult {
    int ExitCode = -1;
    std::string Errors;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

class HeadlessRun : public ::testing::Test {
protected:
    HeadlessRun() {
        std::filesystem::create_directories(DataDir());
        std::filesystem::create_directories(ConfigDir());
    }

    std::filesystem::path DataDir() const { return _temp.Path() / "data"; }
    std::filesystem::path ConfigDir() const { return _temp.Path() / "config"; }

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
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);

        RunResult result;
        int errors[2];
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
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(errors[1]);
        if (spawned != 0) {
            close(errors[0]);
            ADD_FAILURE() << "cannot start " << COMPANION_EXECUTABLE << ": " << spawned;
            return result;
        }
        bool stopped = false;
        char buffer[4096];
        ssize_t count = 0;
        while ((count = read(errors[0], buffer, sizeof buffer)) != 0) {
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                break;
            }
            result.Errors.append(buffer, static_cast<std::size_t>(count));
            if (!stopped && !stopOnceLogged.empty() &&
                result.Errors.find(stopOnceLogged) != std::string::npos) {
                kill(child, SIGTERM);
                stopped = true;
            }
        }
        close(errors[0]);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return result;
    }

    std::string Stored(const std::string& key) const {
        return Platform::Storage::PlayerSettings(DataDir()).GetString(key);
    }
    void Store(const std::string& key, const std::string& value) const {
        Platform::Storage::PlayerSettings settings(DataDir());
        settings.SetString(key, value);
        settings.Save();
    }

    std::string WriteScript(const std::string& text) const {
        const std::filesystem::path path = _temp.Path() / "script.txt";
        std::ofstream(path) << text;
        return path.string();
    }

    std::vector<std::string> DemonstrationTokens() const {
        return nlohmann::json::parse(Stored("StabQRs")).at("Tokens").get<std::vector<std::string>>();
    }

private:
    Testing::TempDir _temp;
};

// A first start needs no network: its frames may run unpaced.
const std::vector<std::string> FastTwoSeconds{"--fast", "--quit-after", "2"};

} // namespace

TEST_F(HeadlessRun, NewUserGetsDemonstrationTokensAndGreetingsAndTheSettingsSurviveTheNextRun) {
    // Nothing listens there: a first start must not need the server.
    PointAt("http://127.0.0.1:1");

    const RunResult first = Run(FastTwoSeconds);
    EXPECT_EQ(first.ExitCode, 0) << first.Errors;
    EXPECT_NE(first.Errors.find("First screen: Greetings"), std::string::npos) << first.Errors;
    EXPECT_EQ(first.Errors.find("Error"), std::string::npos) << first.Errors;
    ASSERT_NE(ReadFile(DataDir() / "settings.json").find("\"StabQRs\""), std::string::npos);
    const std::vector<std::string> tokens = DemonstrationTokens();
    ASSERT_EQ(tokens.size(), 2U);
    EXPECT_NE(tokens[0], tokens[1]);
    for (const std::string& token : tokens) {
        EXPECT_EQ(token.size(), 60U);
    }

    // A shortened list stays shortened: seeding happens only when the key is missing.
    Store("StabQRs", nlohmann::json{{"Tokens", {tokens[1]}}}.dump());
    const RunResult second = Run(FastTwoSeconds);
    EXPECT_EQ(second.ExitCode, 0) << second.Errors;
    EXPECT_NE(second.Errors.find("First screen: Greetings"), std::string::npos) << second.Errors;
    EXPECT_EQ(DemonstrationTokens(), std::vector<std::string>{tokens[1]});
}

struct StoredTokenCase {
    const char* Name;
    bool Demonstration;
    int SignInStatus;
    const char* Screen;
    bool SignInSent;
};

class HeadlessRunWithStoredToken : public HeadlessRun,
                                   public ::testing::WithParamInterface<StoredTokenCase> {};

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
    EXPECT_NE(run.Errors.find(std::string("First screen: ") + tokenCase.Screen + "\n"), std::string::npos)
        << run.Errors;
    EXPECT_EQ(run.Errors.find(token), std::string::npos) << "the access token is logged";
    const std::vector<Testing::RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), tokenCase.SignInSent ? 1U : 0U);
    if (tokenCase.SignInSent) {
        EXPECT_EQ(requests[0].Target, SignInPath);
        EXPECT_NE(requests[0].Body.find(token), std::string::npos) << requests[0].Body;
    }
    EXPECT_EQ(Stored("QrGUID"), token);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, HeadlessRunWithStoredToken,
    ::testing::Values(StoredTokenCase{"Accepted", false, 200, "Loading", true},
                      StoredTokenCase{"Refused", false, 401, "Greetings", true},
                      StoredTokenCase{"Demonstration", true, 200, "Demonstration", false}),
    [](const ::testing::TestParamInfo<StoredTokenCase>& info) { return info.param.Name; });

} // namespace Companion::AppTests

namespace Companion::AppTests {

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
    for (unsigned core = 0; core < std::max(1U, std::thread::hardware_concurrency()); ++core) {
        load.emplace_back([&loaded] {
            volatile std::uint64_t spin = 0;
            while (loaded.load(std::memory_order_relaxed)) {
                spin = spin + 1;
            }
        });
    }
    const RunResult run = Run({"--quit-after", "3"});
    loaded = false;
    for (std::thread& thread : load) {
        thread.join();
    }
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    EXPECT_NE(run.Errors.find("First screen: Loading\n"), std::string::npos) << run.Errors;
    EXPECT_EQ(server.RequestCount(), 1U);
}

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
