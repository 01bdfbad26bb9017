/*
 * Turns the command line into options to run with, or into an exit code and a text for the user.
 * CLI11 parses into plain local strings and a double, running the path validators during the
 * parse; the locals are copied into the options only once the whole line has been accepted. Help
 * and parse errors arrive as exceptions and return early with Options empty, so whether Options
 * holds a value tells a caller if there is a run to start.
 */
#include "Platform/Player/PlayerOptions.h"

#include <CLI/CLI.hpp>
#include <array>
#include <fstream>
#include <system_error>

namespace Platform {

namespace {

// A CLI11 validator: an empty result accepts the value, any other text is the error shown. The
// error_code overload keeps a bad path from throwing, and opening the file catches one that exists
// but may not be read.
std::string ReadableFile(const std::string& value) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(value, error)) {
        return "cannot read the file '" + value + "'";
    }
    std::ifstream file(value, std::ios::binary);
    return file ? std::string() : "cannot read the file '" + value + "'";
}

// Accepts a path where nothing exists yet; only an existing non-folder, such as a plain file, is
// refused.
std::string FolderOrMissing(const std::string& value) {
    std::error_code error;
    if (std::filesystem::exists(value, error) && !std::filesystem::is_directory(value, error)) {
        return "'" + value + "' is not a folder";
    }
    return {};
}

// Stricter than FolderOrMissing: is_directory is also false for a missing path, so that is refused
// too.
std::string ExistingFolder(const std::string& value) {
    std::error_code error;
    return std::filesystem::is_directory(value, error) ? std::string()
                                                       : "cannot read the folder '" + value + "'";
}

constexpr const char* ScriptHelp =
    R"(Script commands (coordinates in canvas units, 1080 x 2400, y up from the bottom):
  wait 1.5s | wait 30f        wait seconds of the player's clock, or frames
  tap X Y                     press and release at a point
  tap TARGET                  tap the top-most clickable object whose name or path
                              ends with TARGET or that shows a text containing it
                              (any case); waits up to 5 s for one to appear
  drag X1 Y1 X2 Y2 SECONDS    press, move along the line, release
  type TEXT | key NAME        type into the focused field; backspace, delete, left,
                              right, home, end, return, paste
  wait-until TEXT [SECONDS]   until a log line or a visible text contains TEXT
                              (at most 10 s unless SECONDS says otherwise)
  wait-idle [SECONDS]         until no network exchange, image load or tween runs
  expect-text TEXT            a visible text must contain TEXT now
  screenshot FILE | quit
A TEXT may be put in double quotes (to hold '#' or end in a number); '#' starts a
comment elsewhere. A command that fails ends the run with exit code 1, naming its line.)";

// These spellings are what LogLevel ends up holding, because the option's transform replaces the
// typed word with the matching entry.
constexpr std::array<const char*, 6> LogLevels{"Verbose", "Debug", "Information",
                                               "Warning", "Error", "Fatal"};

} // namespace

PlayerOptionsResult ParsePlayerOptions(int argc, const char* const* argv) {
    CLI::App app("The companion app on this computer: a phone-sized window, or offscreen with --headless.",
                 "companion");
    PlayerOptions options;
    std::string dataDir;
    std::string configDir;
    std::string cameraImage;
    std::string cameraVideo;
    std::string script;
    std::string screenshot;
    double quitAfter = 0;

    // Kept so that --fast can require it; --fast alone is a parse error.
    auto* headless =
        app.add_flag("--headless", options.Headless,
                     "No window: offscreen rendering, audio off, a fixed 60 Hz clock paced to real time");
    app.add_flag("--fast", options.Fast,
                 "With --headless: frames as fast as they run; --quit-after and waits count player "
                 "time, so network answers may come later in it")
        ->needs(headless);
    app.add_option("--data-dir", dataDir, "Folder for persistent data (settings, database, caches)")
        ->type_name("DIR")
        ->check(FolderOrMissing);
    app.add_option("--config", configDir,
                   "Folder of JSON files overriding the configuration assets of the same name")
        ->type_name("DIR")
        ->check(ExistingFolder);
    // Kept so that --camera-video can exclude it; giving both is a parse error.
    auto* image = app.add_option("--camera-image", cameraImage, "Picture (PNG or JPEG) the camera shows")
                      ->type_name("FILE")
                      ->check(ReadableFile);
    app.add_option("--camera-video", cameraVideo, "Video the camera plays in a loop")
        ->type_name("FILE")
        ->check(ReadableFile)
        ->excludes(image);
    app.add_option("--script", script, "Scripted input, one command a line (the commands are listed below)")
        ->type_name("FILE")
        ->check(ReadableFile);
    // No check here: the file need not exist yet, so a path that cannot be written still passes
    // parsing.
    app.add_option("--screenshot", screenshot, "Write a PNG of the last frame to FILE at exit")
        ->type_name("FILE");
    // Kept so that its count can be read after the parse. Zero is accepted, -1 is refused.
    auto* quit =
        app.add_option("--quit-after", quitAfter,
                       "End the run after SECONDS of the player's clock (real seconds unless --fast)")
            ->type_name("SECONDS")
            ->check(CLI::NonNegativeNumber);
    app.add_option("--log-level", options.LogLevel, "Verbose, Debug, Information, Warning, Error or Fatal")
        ->type_name("LEVEL")
        ->transform(
            CLI::IsMember(std::vector<std::string>(LogLevels.begin(), LogLevels.end()), CLI::ignore_case));

    app.footer(ScriptHelp);

    PlayerOptionsResult result;
    try {
        // CallForHelp derives from ParseError, so it must be caught first; otherwise --help would
        // end with UsageExitCode.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.Message = app.help();
        return result;
    } catch (const CLI::ParseError& error) {
        result.ExitCode = UsageExitCode;
        result.Message = "companion: " + std::string(error.what()) + "\nRun with --help for the options.";
        return result;
    }
    // An option that was not given leaves its string empty, and so its path empty.
    options.DataDir = dataDir;
    options.ConfigDir = configDir;
    options.CameraImage = cameraImage;
    options.CameraVideo = cameraVideo;
    options.Script = script;
    options.Screenshot = screenshot;
    // The count, not the value, decides: "--quit-after 0" stores 0.0, while leaving the option out
    // stores nothing.
    if (quit->count() > 0) {
        options.QuitAfterSeconds = quitAfter;
    }
    result.Options = std::move(options);
    return result;
}

} // namespace Platform
