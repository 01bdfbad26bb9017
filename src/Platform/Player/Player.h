#pragma once

// The program a person runs: builds the platform (player loop, scenes,
// thread pool, asset catalogue and system, settings, focus, log), opens a
// phone-shaped window (or renders offscreen when headless), starts the
// application and runs frames until the window closes or the run ends,
// then stops the application and tears the platform down in reverse.
//
// The canvas is portrait, 1080 × 2400 units, scaled to fit the window with
// its aspect kept (bars fill the rest). Main thread only; one Player runs
// at a time.

#include "Platform/Player/PlayerOptions.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace Platform {

class AssetCatalogue;
class AssetSystem;
class PlayerLoop;
class SceneManager;
namespace Storage {
class ApplicationFocus;
class PlayerSettings;
} // namespace Storage

inline constexpr int CanvasWidth = 1080;
inline constexpr int CanvasHeight = 2400;
inline constexpr int DefaultWindowHeight = 900;
// The offscreen size when headless: the default window's.
inline constexpr int HeadlessWidth = DefaultWindowHeight * CanvasWidth / CanvasHeight;
inline constexpr int HeadlessHeight = DefaultWindowHeight;

// What the player built, handed to the application as it starts. Every
// object lives until the application's stop step has run.
struct PlayerContext {
    const PlayerOptions& Options;
    const std::filesystem::path& AssetsFolder;
    PlayerLoop& Loop;
    SceneManager& Scenes;
    AssetCatalogue& Catalogue;
    std::shared_ptr<AssetSystem> Assets;
    std::shared_ptr<Storage::PlayerSettings> Settings;
    std::shared_ptr<Storage::ApplicationFocus> Focus;
};

// Starts the application on the main thread before the first frame (it
// registers its scenes and builds its scope) and returns the step that
// stops it (disposes its scope); that step runs before the platform goes.
using ApplicationStart = std::function<std::function<void()>(PlayerContext& context)>;

// How a run ended, for tests and the exit code.
struct PlayerRunResult {
    int ExitCode = 0;
    std::int64_t Frames = 0;
    std::uint64_t DrawnFrames = 0;
};

class Player {
public:
    // `assetsFolder` holds the configuration assets, fonts and media.
    Player(PlayerOptions options, std::filesystem::path assetsFolder);

    // Runs the whole program. A run ends when the window closes, at `quit`,
    // at --quit-after, on SIGINT or SIGTERM, when a script command fails,
    // and, headless, when the script has run out. Headless frames follow a
    // fixed 1/60 s clock and wait for the wall clock, so the player's time
    // never runs ahead of real time; with --fast a run that ends by itself
    // (a script or --quit-after) runs its frames as fast as they go.
    // Without a display (and without --headless) it says so, shows the
    // headless command and returns exit code 0. Script errors and
    // unreadable camera files give UsageExitCode; a failing start, script
    // command or screenshot gives 1. Messages go to standard error.
    PlayerRunResult Run(const ApplicationStart& start);

private:
    PlayerOptions _options;
    std::filesystem::path _assetsFolder;
};

} // namespace Platform
