/*
 * Takes the player from bare context to a running application scope. It first puts the scene and
 * the view builders into the player's catalogue, then loads the configuration objects from one or
 * two folders and builds the scope from them together with the player's settings, focus and
 * assets. The logger is resolved from that finished scope, which is why the log level is handled
 * last. The closure handed back owns the scope and is the step that disposes it.
 */
#include "Scopes/RunApplication.h"

#include "BonusesWindow/BonusesViewBuilder.h"
#include "CameraPermissionWindow/CameraPermissionWindowViewBuilder.h"
#include "CasinoWindow/CasinoViewBuilder.h"
#include "Chat/Views/ChatViewBuilder.h"
#include "DeletePopupWindow/DeletePopupViewBuilder.h"
#include "Dock/DockViewBuilder.h"
#include "FAQWindow/FAQViewBuilder.h"
#include "FeatureWindow/FeatureWindowViewBuilder.h"
#include "FeedWindow/FeedWindowViewBuilder.h"
#include "GlassesWindow/GlassesViewBuilder.h"
#include "GreetingsWindow/GreetingsWindowViewBuilder.h"
#include "Dock/DockViewBuilder.h"
#include "LoadingScreen/LoadingScreenViewBuilder.h"
#include "Logger/ILogger.h"
#include "MainPolicyWindow/MainPolicyViewBuilder.h"
#include "MainWindow/MainWindowViewBuilder.h"
#include "NewsWindow/NewsContentWindowBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "ScanWindow/ScanViewBuilder.h"
#include "Scopes/ApplicationScene.h"
#include "Scopes/ProjectScope.h"
#include "Stab/MusicWindow/MusicViewBuilder.h"
#include "Stab/PolicyWindow/PolicyViewBuilder.h"
#include "Stab/StabChatWindow/StabChatViewBuilder.h"
#include "Stab/StabDock/StabDockViewBuilder.h"
#include "Stab/StabMainWindow/StabMainViewBuilder.h"
#include "Stab/TaskCreatorWindow/TaskCreatorViewBuilder.h"
#include "Stab/TaskWindow/StabTaskViewBuilder.h"
#include "Stab/PolicyWindow/PolicyViewBuilder.h"
#include "Stab/StabDock/StabDockViewBuilder.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowViewBuilder.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialViewBuilder.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialViewBuilder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Companion {

namespace {

// Matches whole names without regard to case: "Warning" becomes "warning" and gives
// LogLevel::Warning, while "warn" matches nothing and gives no value.
std::optional<LogLevel> ParseLogLevel(std::string_view text) {
    // The names must be lower case, because the input is lowered before it is compared; an entry
    // with a capital could not match. The array size is spelled out, so a new entry needs the
    // count raised too.
    static constexpr std::array<std::pair<std::string_view, LogLevel>, 6> Levels{{
        {"verbose", LogLevel::Verbose},
        {"debug", LogLevel::Debug},
        {"information", LogLevel::Information},
        {"warning", LogLevel::Warning},
        {"error", LogLevel::Error},
        {"fatal", LogLevel::Fatal},
    }};
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a signed char holds for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    for (const auto& [name, level] : Levels) {
        if (lower == name) {
            return level;
        }
    }
    return std::nullopt;
}

} // namespace

std::function<void()> RunApplication(Platform::PlayerContext& context) {
    // The registrations go into the player's catalogue, not into the scope, so disposing the scope
    // at the end does not undo them.
    ApplicationScene::Register(context.Catalogue);
    MainPolicyViewBuilder::Register(context.Catalogue);
    GreetingsWindowViewBuilder::Register(context.Catalogue);
    CameraPermissionWindowViewBuilder::Register(context.Catalogue);
    GlassesViewBuilder::Register(context.Catalogue);
    ScanViewBuilder::Register(context.Catalogue);
    WelcomeTutorialViewBuilder::Register(context.Catalogue);
    VRRegistrationTutorialViewBuilder::Register(context.Catalogue);
    TutorialWindowViewBuilder::Register(context.Catalogue);
    LoadingScreenViewBuilder::Register(context.Catalogue);
    MainWindowViewBuilder::Register(context.Catalogue);
    DockViewBuilder::Register(context.Catalogue);
    StabMainViewBuilder::Register(context.Catalogue);
    MusicViewBuilder::Register(context.Catalogue);
    StabChatViewBuilder::Register(context.Catalogue);
    StabTaskViewBuilder::Register(context.Catalogue);
    TaskCreatorViewBuilder::Register(context.Catalogue);
    ChatViewBuilder::Register(context.Catalogue);
    PolicyViewBuilder::Register(context.Catalogue);
    DeletePopupViewBuilder::Register(context.Catalogue);
    StabDockViewBuilder::Register(context.Catalogue);
    FeedWindowViewBuilder::Register(context.Catalogue);
    NewsContentWindowBuilder::Register(context.Catalogue);
    BonusesViewBuilder::Register(context.Catalogue);
    CasinoViewBuilder::Register(context.Catalogue);
    FAQViewBuilder::Register(context.Catalogue);
    FeatureWindowViewBuilder::Register(context.Catalogue);
    // Order matters: the shipped folder comes first and the user's folder after it, so that the
    // user's configuration overrides the shipped one.
    std::vector<std::filesystem::path> configFolders{context.AssetsFolder / "config"};
    if (!context.Options.ConfigDir.empty()) {
        configFolders.push_back(context.Options.ConfigDir);
    }
    // This is a local that is gone once the function returns; only the scope built from it lives
    // on, inside the closure.
    const ProjectScope project({context.Settings, context.Focus, context.Assets},
                               ProjectScope::LoadConfigObjects(configFolders));
    std::shared_ptr<Platform::LifetimeScope> scope = project.Build();
    // An empty option means that no level was asked for: the logger is not touched and no warning
    // is written.
    if (!context.Options.LogLevel.empty()) {
        if (const std::optional<LogLevel> level = ParseLogLevel(context.Options.LogLevel)) {
            scope->Resolve<ILogger>()->SetLogLevel(*level);
        } else {
            // A mistyped level does not stop the start. The level stays as it was, and the warning
            // shows the text as the user typed it, not the lowered copy.
            scope->Resolve<ILogger>()->Warning("Unknown log level '" + context.Options.LogLevel + "'");
        }
    }
    // The closure shares ownership of the scope and calls Dispose explicitly, so disposal happens
    // at a chosen moment and does not wait for the last reference to go.
    return [scope = std::move(scope)] { scope->Dispose(); };
}

} // namespace Companion
