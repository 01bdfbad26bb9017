#pragma once

// The player's command line. Main thread, at start-up.

#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

struct PlayerOptions {
    // No window: offscreen rendering, audio to the null sink, a fixed 1/60 s
    // clock whose frames wait for the wall clock.
    bool Headless = false;
    // With Headless: frames do not wait for the wall clock when the run ends
    // by itself (a script or --quit-after), so waits and --quit-after count
    // player time and network answers may come later in it.
    bool Fast = false;
    std::filesystem::path DataDir;
    std::filesystem::path ConfigDir;
    std::filesystem::path CameraImage;
    std::filesystem::path CameraVideo;
    std::filesystem::path Script;
    std::filesystem::path Screenshot;
    std::optional<double> QuitAfterSeconds;
    // One of "Verbose", "Debug", "Information", "Warning", "Error", "Fatal";
    // empty leaves the application's own level.
    std::string LogLevel;
};

// What parsing decided: options to run with, or an exit code and the text
// for the user (the help on --help, with exit code 0).
struct PlayerOptionsResult {
    std::optional<PlayerOptions> Options;
    int ExitCode = 0;
    std::string Message;
};

// Exit code for unknown options, bad values and unreadable files.
inline constexpr int UsageExitCode = 2;

// Parses `argv` (argv[0] is the program). Files named by --script,
// --camera-image and --camera-video must be readable and --data-dir and
// --config must be folders when they exist (data-dir may be created);
// anything else wrong gives UsageExitCode and a message naming it.
PlayerOptionsResult ParsePlayerOptions(int argc, const char* const* argv);

} // namespace Platform
