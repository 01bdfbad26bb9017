#include "Scopes/ApplicationScene.h"

#include "Platform/Media/MediaPlayer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Storage/PlayerSettings.h"
#include "Platform/UI/Canvas.h"
#include "Scopes/MainGameScope.h"
#include "VideoPlayer/MixerAudioOutput.h"

#include <string>

namespace Companion {

namespace {

// A child filling its parent's rectangle.
Platform::RectTransform& AddStretched(Platform::GameObject& parent, std::string name) {
    Platform::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0.0F, 0.0F});
    rect.SetAnchorMax({1.0F, 1.0F});
    rect.SetSizeDelta({0.0F, 0.0F});
    return rect;
}

} // namespace

void ApplicationScene::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterScene(std::string(Key), [assetsFolder = catalogue.AssetsFolder()](
                                                  Platform::Scene& scene) { Build(scene, assetsFolder); });
}

void ApplicationScene::Build(Platform::Scene& scene, const std::filesystem::path& assetsFolder) {
    Platform::GameObject& root = scene.CreateGameObject("Application");
    Platform::GameObject& canvasObject = root.CreateChild("Canvas");
    canvasObject.AddComponent<Platform::Canvas>();
    Platform::RectTransform& uiRoot = AddStretched(canvasObject, "UIRoot");
    // The scroll view widget is not there yet: a plain rectangle holds its place.
    Platform::RectTransform& rootScrollRect = AddStretched(uiRoot.GetGameObject(), "RootScrollRect");
    Platform::RectTransform& topWindowRoot = AddStretched(uiRoot.GetGameObject(), "TopWindowRoot");
    Platform::RectTransform& dockRoot = AddStretched(uiRoot.GetGameObject(), "DockRoot");
    Platform::RectTransform& overlayRoot = AddStretched(uiRoot.GetGameObject(), "OverlayRoot");

    auto& mediaPlayer = root.CreateChild("VideoPlayer").AddComponent<Platform::MediaPlayer>();
    mediaPlayer.SetFolders(assetsFolder, Platform::Storage::PersistentDataPath());
    mediaPlayer.SetAudioOutputFactory(MixerAudioOutput::Factory());

    auto& scope = root.AddComponent<MainGameScope>();
    scope.SetSceneObjects({uiRoot, topWindowRoot, dockRoot, overlayRoot, rootScrollRect, mediaPlayer});
}

} // namespace Companion
