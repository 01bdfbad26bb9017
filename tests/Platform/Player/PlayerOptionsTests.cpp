/*
 * Feeds command lines to the option parser and checks what comes back. A refused line, or a
 * request for help, yields no options but an exit code and a message; an accepted one yields
 * filled options. Real files in a temporary folder stand behind the path arguments, since the
 * parser checks some paths itself.
 */
#include "Platform/Player/PlayerOptions.h"
#include "Support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Platform;

namespace {

PlayerOptionsResult Parse(std::vector<std::string> arguments) {
    // The parser expects the program name first, as in main. It has to go in before the pointers
    // are taken, because inserting moves the strings.
    arguments.insert(arguments.begin(), "companion");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return ParsePlayerOptions(static_cast<int>(argv.size()), argv.data());
}

struct OptionCase {
    std::vector<std::string> Arguments;
    int ExitCode;
    std::string MessagePart;
};

TEST(PlayerOptionsTest, UnknownOptionsBadValuesAndUnreadableFilesGiveExitCodeTwoWithTheReason) {
    Testing::TempDir temp;
    const std::string script = (temp.Path() / "script.txt").string();
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // anything is parsed.
    std::ofstream(script) << "quit\n";
    const std::string missing = (temp.Path() / "missing.txt").string();
    const std::string folder = temp.Path().string();
    const OptionCase cases[] = {
        {{"--frobnicate"}, UsageExitCode, "--frobnicate"},
        {{"--script", missing}, UsageExitCode, "cannot read the file '" + missing + "'"},
        {{"--script", folder}, UsageExitCode, "cannot read the file '" + folder + "'"},
        {{"--camera-image", missing}, UsageExitCode, "--camera-image"},
        {{"--camera-video", missing}, UsageExitCode, "--camera-video"},
        {{"--camera-image", script, "--camera-video", script}, UsageExitCode, "excludes"},
        {{"--config", missing}, UsageExitCode, "cannot read the folder"},
        {{"--data-dir", script}, UsageExitCode, "is not a folder"},
        {{"--quit-after", "soon"}, UsageExitCode, "--quit-after"},
        {{"--quit-after", "-1"}, UsageExitCode, "--quit-after"},
        {{"--log-level", "Loud"}, UsageExitCode, "--log-level"},
        {{"--screenshot"}, UsageExitCode, "--screenshot"},
        {{"--fast"}, UsageExitCode, "--headless"},
        {{"--help"}, 0, "--camera-video FILE"},
        {{"--help"}, 0, "wait-until TEXT [SECONDS]"},
    };
    // The script file serves as both camera sources in one case, so that both are readable and
    // only their combination is wrong.
    for (const OptionCase& test : cases) {
        SCOPED_TRACE(test.Arguments.front());
        const PlayerOptionsResult result = Parse(test.Arguments);
        // Help exits with 0 yet has no options either, so a caller must test for options and not
        // for a nonzero code.
        EXPECT_FALSE(result.Options.has_value());
        EXPECT_EQ(result.ExitCode, test.ExitCode);
        EXPECT_NE(result.Message.find(test.MessagePart), std::string::npos) << result.Message;
    }
}

TEST(PlayerOptionsTest, EveryOptionReachesTheOptions) {
    Testing::TempDir temp;
    const std::string script = (temp.Path() / "script.txt").string();
    std::ofstream(script) << "quit\n";
    // This folder does not exist yet, and the parser still accepts it; an existing plain file is
    // refused in the test above.
    const std::string data = (temp.Path() / "new-data").string();
    const PlayerOptionsResult result =
        Parse({"--headless", "--fast", "--data-dir", data, "--config", temp.Path().string(), "--camera-image",
               script, "--script", script, "--screenshot", "out.png", "--quit-after", "2.5", "--log-level",
               "warning"});
    ASSERT_TRUE(result.Options.has_value()) << result.Message;
    const PlayerOptions& options = *result.Options;
    EXPECT_TRUE(options.Headless);
    EXPECT_TRUE(options.Fast);
    EXPECT_EQ(options.DataDir, data);
    EXPECT_EQ(options.ConfigDir, temp.Path());
    EXPECT_EQ(options.CameraImage, script);
    EXPECT_EQ(options.Script, script);
    EXPECT_EQ(options.Screenshot, "out.png");
    EXPECT_EQ(options.QuitAfterSeconds, 2.5);
    // The level was given in lower case and comes back in its standard spelling.
    EXPECT_EQ(options.LogLevel, "Warning");

    // With the program name alone, parsing succeeds and the quit time stays unset, which differs
    // from a time of 0.
    const PlayerOptionsResult none = Parse({});
    ASSERT_TRUE(none.Options.has_value());
    EXPECT_FALSE(none.Options->Headless);
    EXPECT_FALSE(none.Options->Fast);
    EXPECT_FALSE(none.Options->QuitAfterSeconds.has_value());
    EXPECT_TRUE(none.Options->LogLevel.empty());
}

} // namespace
