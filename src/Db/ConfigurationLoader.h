#pragma once

// Loads the configuration assets before the application-wide scope is
// built. Each asset starts from its defaults; then, folder by folder in the
// order given, `<folder>/<AssetName>.json` is read over it, so later folders
// win (the shipped `assets/config`, then the user's `--config DIR`). A folder
// without the file changes nothing. A file that is not valid JSON, or that
// the asset refuses (a member of the wrong type, a refused base URL), is
// logged as an error on the engine log and skipped whole: the asset keeps
// what it had before that file.
//
// Any thread (loading reads files and logs only); the assets are then
// read-only.

#include "Db/ApiClientConfiguration/Impls/ApiClientConfiguration.h"
#include "Db/CameraPermissionWindowConfig/Impl/CameraPermissionWindowConfig.h"
#include "Db/ChatParameters/Impl/ChatParameters.h"
#include "Db/GlassesParameters/Impl/GlassesParameters.h"
#include "Db/MainWindowConfig/Impl/MainWindowConfig.h"
#include "Db/MediaPathConfig/Impl/MediaPathConfig.h"
#include "Db/MusicConfig/Impl/MusicConfig.h"
#include "Db/ScanParameters/Impl/ScanParameters.h"
#include "Db/ScanScreenParameters/Impl/GreetingsScreenParameters.h"
#include "Db/TutorialConfig/Impl/TutorialConfig.h"
#include "Platform/Assets/DataAsset.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Companion {

// The ten loaded assets; the composition root registers each under its
// interface.
struct ConfigurationAssets {
    std::shared_ptr<TutorialConfig> Tutorial;
    std::shared_ptr<GreetingsScreenParameters> GreetingsScreen;
    std::shared_ptr<ScanParameters> Scan;
    std::shared_ptr<MusicConfig> Music;
    std::shared_ptr<MediaPathConfig> MediaPaths;
    std::shared_ptr<MainWindowConfig> MainWindow;
    std::shared_ptr<GlassesParameters> Glasses;
    std::shared_ptr<ChatParameters> Chat;
    std::shared_ptr<CameraPermissionWindowConfig> CameraPermissionWindow;
    std::shared_ptr<ApiClientConfiguration> ApiClient;
};

class ConfigurationLoader {
public:
    explicit ConfigurationLoader(std::vector<std::filesystem::path> folders);

    // T's defaults with every folder's `<assetName>.json` read over them.
    template <Platform::DataAsset T> T Load(std::string_view assetName) const {
        T asset;
        for (const std::filesystem::path& folder : _folders) {
            std::optional<nlohmann::json> document = ReadDocument(folder, assetName);
            if (!document) {
                continue;
            }
            T candidate = asset;
            if (Apply(candidate, *document, folder, assetName)) {
                asset = std::move(candidate);
            }
        }
        return asset;
    }

    // Every asset under its default name.
    ConfigurationAssets LoadAll() const;

    const std::vector<std::filesystem::path>& Folders() const { return _folders; }

private:
    // None when the folder has no such file or it is not valid JSON (logged).
    static std::optional<nlohmann::json> ReadDocument(const std::filesystem::path& folder,
                                                      std::string_view assetName);
    template <class T>
    static bool Apply(T& asset, const nlohmann::json& document, const std::filesystem::path& folder,
                      std::string_view assetName) {
        try {
            if constexpr (requires { asset.FromJson(document, folder); }) {
                asset.FromJson(document, folder);
            } else {
                asset.FromJson(document);
            }
            return true;
        } catch (const std::exception& error) {
            ReportRefused(folder, assetName, error);
            return false;
        }
    }
    static void ReportRefused(const std::filesystem::path& folder, std::string_view assetName,
                              const std::exception& error);

    std::vector<std::filesystem::path> _folders;
};

} // namespace Companion
