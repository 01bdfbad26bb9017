/*
 * Turns configuration folders into the set of loaded assets. LoadAll calls Load for each type,
 * which reads one document per folder through ReadDocument and applies it to a copy of the asset.
 * Problems with a file's content are logged and cost only that file, so loading carries on with
 * the values gathered so far.
 */
#include "Db/ConfigurationLoader.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Log/Debug.h"

#include <fstream>
#include <iterator>

namespace Companion {

namespace {

// For the folder "config" and the asset "ChatParameters" this gives "config/ChatParameters.json".
std::filesystem::path FileOf(const std::filesystem::path& folder, std::string_view assetName) {
    return folder / (std::string(assetName) + ".json");
}

} // namespace

ConfigurationLoader::ConfigurationLoader(std::vector<std::filesystem::path> folders)
    : _folders(std::move(folders)) {}

// Each asset is loaded by value and then moved or copied into its shared pointer, so every pointer
// in the result is set, even when no folder holds a file.
ConfigurationAssets ConfigurationLoader::LoadAll() const {
    ConfigurationAssets assets;
    assets.Tutorial = std::make_shared<TutorialConfig>(Load<TutorialConfig>(TutorialConfig::AssetName));
    assets.GreetingsScreen = std::make_shared<GreetingsScreenParameters>(
        Load<GreetingsScreenParameters>(GreetingsScreenParameters::AssetName));
    assets.Scan = std::make_shared<ScanParameters>(Load<ScanParameters>(ScanParameters::AssetName));
    assets.Music = std::make_shared<MusicConfig>(Load<MusicConfig>(MusicConfig::AssetName));
    assets.MediaPaths = std::make_shared<MediaPathConfig>(Load<MediaPathConfig>(MediaPathConfig::AssetName));
    assets.MainWindow =
        std::make_shared<MainWindowConfig>(Load<MainWindowConfig>(MainWindowConfig::AssetName));
    assets.Glasses =
        std::make_shared<GlassesParameters>(Load<GlassesParameters>(GlassesParameters::AssetName));
    assets.Chat = std::make_shared<ChatParameters>(Load<ChatParameters>(ChatParameters::AssetName));
    assets.CameraPermissionWindow = std::make_shared<CameraPermissionWindowConfig>(
        Load<CameraPermissionWindowConfig>(CameraPermissionWindowConfig::AssetName));
    assets.ApiClient = std::make_shared<ApiClientConfiguration>(
        Load<ApiClientConfiguration>(ApiClientConfiguration::AssetName));
    return assets;
}

std::optional<nlohmann::json> ConfigurationLoader::ReadDocument(const std::filesystem::path& folder,
                                                                std::string_view assetName) {
    const std::filesystem::path file = FileOf(folder, assetName);
    std::ifstream stream(file, std::ios::binary);
    // A file that cannot be opened counts as absent and is not logged, since a folder need not
    // hold every asset.
    if (!stream) {
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // The false argument turns off parse exceptions; malformed text yields a discarded value,
    // tested below. An empty file ends up there too.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    // Valid JSON such as an array or a number is refused as well, because members are looked up by
    // name.
    if (document.is_discarded() || !document.is_object()) {
        Platform::Debug::LogError("Configuration file " + file.string() +
                                  " is not a JSON object; its values are ignored");
        return std::nullopt;
    }
    return document;
}

// Called from Apply's catch block, after which Load drops the candidate, so values read before the
// error are lost with it.
void ConfigurationLoader::ReportRefused(const std::filesystem::path& folder, std::string_view assetName,
                                        const std::exception& error) {
    Platform::Debug::LogError("Configuration file " + FileOf(folder, assetName).string() + " was refused (" +
                              Platform::ExceptionText(error) + "); its values are ignored");
}

} // namespace Companion
