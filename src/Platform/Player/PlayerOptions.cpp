#include "Platform/Player/PlayerOptions.h"

#include <CLI/CLI.hpp>
#include <array>
#include <fstream>
#include <system_error>

namespace Platform {

namespace {

std::string ReadableFile(const std::string& value) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(value, error)) {
        return "cannot read the file '" + value + "'";
    }
    std::ifstream file(value, std::ios::binary);
    return file ? std::string() : "cannot read the file '" + value + "'";
}

std::string FolderOrMissing(const std::string& value) {
    std::error_code error;
    if (std::filesystem::exists(value, error) && !std::filesystem::is_directory(value, error)) {
        return "'" + value + "' is not a folder";
    }
    return {};
}

std::string ExistingFolder(const std::string& value) {
    std::error_code error;
    return std::filesystem::is_directory(value, error) ? std::string()
                                                       : "cannot read the folder '" + value + "'";
}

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

    app.add_flag("--headless", options.Headless,
                 "No window: offscreen rendering, audio off, fixed 60 Hz clock");
    app.add_option("--data-dir", dataDir, "Folder for persistent data (settings, database, caches)")
        ->type_name("DIR")
        ->check(FolderOrMissing);
    app.add_option("--config", configDir,
                   "Folder of JSON files overriding the configuration assets of the same name")
        ->type_name("DIR")
        ->check(ExistingFolder);
    auto* image = app.add_option("--camera-image", cameraImage, "Picture (PNG or JPEG) the camera shows")
                      ->type_name("FILE")
                      ->check(ReadableFile);
    app.add_option("--camera-video", cameraVideo, "Video the camera plays in a loop")
        ->type_name("FILE")
        ->check(ReadableFile)
        ->excludes(image);
    app.add_option("--script", script, "Scripted input, one command a line (see the player's documentation)")
        ->type_name("FILE")
        ->check(ReadableFile);
    app.add_option("--screenshot", screenshot, "Write a PNG of the last frame to FILE at exit")
        ->type_name("FILE");
    auto* quit = app.add_option("--quit-after", quitAfter, "End the run after SECONDS of the player's clock")
                     ->type_name("SECONDS")
                     ->check(CLI::NonNegativeNumber);
    app.add_option("--log-level", options.LogLevel, "Verbose, Debug, Information, Warning, Error or Fatal")
        ->type_name("LEVEL")
        ->transform(
            CLI::IsMember(std::vector<std::string>(LogLevels.begin(), LogLevels.end()), CLI::ignore_case));

    PlayerOptionsResult result;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.Message = app.help();
        return result;
    } catch (const CLI::ParseError& error) {
        result.ExitCode = UsageExitCode;
        result.Message = "companion: " + std::string(error.what()) + "\nRun with --help for the options.";
        return result;
    }
    options.DataDir = dataDir;
    options.ConfigDir = configDir;
    options.CameraImage = cameraImage;
    options.CameraVideo = cameraVideo;
    options.Script = script;
    options.Screenshot = screenshot;
    if (quit->count() > 0) {
        options.QuitAfterSeconds = quitAfter;
    }
    result.Options = std::move(options);
    return result;
}

} // namespace Platform
