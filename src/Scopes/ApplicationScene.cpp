#include "Scopes/ApplicationScene.h"

#include "Platform/Media/MediaPlayer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Storage/PlayerSettings.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "Scopes/MainGameScope.h"
#include "UI/Common/FastScrollRect.h"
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

// Makes the full-screen windows' container exactly one viewport high, so
// that what opens under it fills the screen and the feed below it scrolls.
class ViewportHeight final : public Platform::Component, public Platform::ILayoutElement {
public:
    void SetViewport(Platform::RectTransform& viewport) { _viewport = viewport; }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return -1; }
    float PreferredWidth() const override { return -1; }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return Height(); }
    float PreferredHeight() const override { return Height(); }
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 1; }

protected:
    bool ReceivesFrameCalls() const override { return false; }

private:
    float Height() const { return _viewport ? _viewport->GetRect().Height : 0.0F; }

    Platform::Ref<Platform::RectTransform> _viewport;
};

} // namespace

void ApplicationScene::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterScene(std::string(Key), [assetsFolder = catalogue.AssetsFolder()](
                                                  Platform::Scene& scene) { Build(scene, assetsFolder); });
}

void ApplicationScene::Build(Platform::Scene& scene, const std::filesystem::path& assetsFolder) {
    // First, so that input reaches the scene before the scene's own
    // per-frame work: a press stops the root scroll in the frame it lands.
    Platform::GameObject& root = scene.CreateGameObject("Application");
    root.CreateChild("EventSystem").AddComponent<Platform::EventSystem>();
    Platform::GameObject& canvasObject = root.CreateChild("Canvas");
    canvasObject.AddComponent<Platform::Canvas>();

    // The root scroll view covers the screen and scrolls the user-interface
    // root: a column of the full-screen windows' container, one screen high,
    // and the windows opened without a container (the feed) below it. The
    // dock and the overlays stay fixed above it.
    Platform::RectTransform& viewport = AddStretched(canvasObject, "RootScrollRect");
    Platform::GameObject& scrollObject = viewport.GetGameObject();
    // Transparent, so that presses between the windows' graphics reach the scroll.
    scrollObject.AddComponent<Platform::Image>().SetColor({0, 0, 0, 0});
    auto& rootScrollRect = scrollObject.AddComponent<FastScrollRect>();

    Platform::GameObject& contentObject = scrollObject.CreateChild("UIRoot");
    auto& uiRoot = contentObject.AddComponent<Platform::RectTransform>();
    uiRoot.SetAnchorMin({0.0F, 1.0F});
    uiRoot.SetAnchorMax({1.0F, 1.0F});
    uiRoot.SetPivot({0.5F, 1.0F});
    uiRoot.SetSizeDelta({0.0F, 0.0F});
    auto& column = contentObject.AddComponent<Platform::VerticalLayoutGroup>();
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(true);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    contentObject.AddComponent<Platform::ContentSizeFitter>().SetVerticalFit(
        Platform::ContentSizeFitter::FitMode::PreferredSize);
    rootScrollRect.SetViewport(&viewport);
    rootScrollRect.SetContent(&uiRoot);

    Platform::RectTransform& topWindowRoot = AddStretched(contentObject, "TopWindowRoot");
    topWindowRoot.GetGameObject().AddComponent<ViewportHeight>().SetViewport(viewport);
    Platform::RectTransform& dockRoot = AddStretched(canvasObject, "DockRoot");
    Platform::RectTransform& overlayRoot = AddStretched(canvasObject, "OverlayRoot");

    auto& mediaPlayer = root.CreateChild("VideoPlayer").AddComponent<Platform::MediaPlayer>();
    mediaPlayer.SetFolders(assetsFolder, Platform::Storage::PersistentDataPath());
    mediaPlayer.SetAudioOutputFactory(MixerAudioOutput::Factory());

    auto& scope = root.AddComponent<MainGameScope>();
    scope.SetSceneObjects({uiRoot, topWindowRoot, dockRoot, overlayRoot, rootScrollRect, mediaPlayer});
}

} // namespace Companion
