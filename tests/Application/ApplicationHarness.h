/*
 * Runs the start-up inside a test fixture, frame by frame, and lets a test look at stored
 * settings, scenes and log lines afterwards. The constructor prepares the folders and screen
 * values; a test then adds its settings and scenes, calls BuildProject and steps the loop until
 * the facade holds a machine. One settings object is shared by the test and by each project built
 * in it, so values carry over from one project to the next.
 */
#pragma once

// The player's side of a start-up, for the tests: a data folder and a
// configuration folder in a temporary directory, the engine's settings,
// focus, scenes and asset system on the manual loop, and the
// application-wide scope built over them.

#include "ApplicationUIScopeFacade/IApplicationUIScopeFacade.h"
#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Device/FrameRate.h"
#include "Platform/Device/Screen.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/PersistentDataPath.h"
#include "Platform/Tween/TweenRunner.h"
#include "Scopes/ProjectScope.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Companion::ApplicationTests {

// Both tokens are exactly 60 characters long; the second ends in "test2" instead of "tests1" to
// make up for its longer first word.
inline const std::string FirstStabToken = "first-demonstration-token-of-sixty-characters-for-the-tests1";
inline const std::string SecondStabToken = "second-demonstration-token-of-sixty-characters-for-the-test2";

class ApplicationHarness : public Testing::PlayerLoopFixture {
protected:
    ApplicationHarness() {
        Platform::Storage::SetPersistentDataPath(_folder.Path() / "data");
        // The folder has to exist before the next statement, because std::ofstream creates no
        // directories and would fail without a message.
        std::filesystem::create_directories(ConfigFolder());
        std::ofstream(ConfigFolder() / "StabQR_Config.json")
            << R"({"QRStabTokenFirst": ")" << FirstStabToken << R"(", "QRStabTokenSecond": ")"
            << SecondStabToken << R"("})";
        Platform::Screen::SetCurrentResolution({1080, 2400, {60, 1}});
        // The target rate outlives a single test, so it is reset here; a later 60 then comes from
        // the start-up and not from an earlier test.
        Platform::SetTargetFrameRate(-1);
    }

    ~ApplicationHarness() override {
        // The project is disposed while the data path still points into the temporary folder; the
        // path is cleared only afterwards.
        DisposeProject();
        Platform::Storage::SetPersistentDataPath({});
    }

    std::filesystem::path ConfigFolder() const { return _folder.Path() / "config"; }
    std::filesystem::path DataFolder() const { return _folder.Path() / "data"; }

    Platform::AssetCatalogue& Catalogue() { return _catalogue; }

    // Settings as stored in the data folder, read before the scope starts.
    Platform::Storage::PlayerSettings& Settings() {
        if (_settings == nullptr) {
            _settings = std::make_shared<Platform::Storage::PlayerSettings>(DataFolder());
        }
        return *_settings;
    }

    std::shared_ptr<Platform::LifetimeScope> BuildProject(std::vector<ConfigObject> configObjects) {
        // Called for its side effect: without it, _settings would still be null here in a test
        // that never touched the settings.
        Settings();
        _assetSystem = std::make_shared<Platform::AssetSystem>(_catalogue, _scenes);
        ProjectScope project({_settings, _focus, _assetSystem}, std::move(configObjects));
        _project = project.Build();
        return _project;
    }

    std::shared_ptr<Platform::LifetimeScope> BuildProject() {
        return BuildProject(ProjectScope::LoadConfigObjects({ConfigFolder()}));
    }

    // Frames until the facade holds the user-interface machine (at most 30).
    bool StepUntilHandedOver() {
        auto facade = _project->Resolve<IApplicationUIScopeFacade>();
        // Needs a project from BuildProject; returns false when 30 frames pass without a machine.
        return StepUntil([&] { return facade->ApplicationUI() != nullptr; }, 30);
    }

    const std::shared_ptr<Platform::LifetimeScope>& Project() const { return _project; }

    void DisposeProject() {
        // The null check makes a second call harmless, so a test may dispose early and the
        // destructor can still call this.
        if (_project != nullptr) {
            _project->Dispose();
            _project.reset();
        }
    }

    // Log lines of `type` whose text starts with `prefix`.
    std::vector<std::string> Lines(Platform::LogType type, const std::string& prefix = {}) const {
        std::vector<std::string> lines;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            // Searching backwards from position 0 can match only at the start; an empty prefix
            // matches every message.
            if (entry.Type == type && entry.Message.rfind(prefix, 0) == 0) {
                lines.push_back(entry.Message);
            }
        }
        return lines;
    }

    std::string AllLogText() const {
        std::string text;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            text += entry.Message + "\n";
        }
        return text;
    }

private:
    Platform::LogCapture _log;
    Testing::TempDir _folder;
    Platform::SceneManager _scenes{Loop()};
    // The windows of the first screen fade.
    Platform::TweenRunner _tweens{Loop()};
    // Members are initialised in declaration order, so _folder has to stay above this line, which
    // reads its path.
    Platform::AssetCatalogue _catalogue{_folder.Path() / "config"};
    std::shared_ptr<Platform::Storage::PlayerSettings> _settings;
    std::shared_ptr<Platform::Storage::ApplicationFocus> _focus =
        std::make_shared<Platform::Storage::ApplicationFocus>();
    std::shared_ptr<Platform::AssetSystem> _assetSystem;
    std::shared_ptr<Platform::LifetimeScope> _project;
};

} // namespace Companion::ApplicationTests
