#pragma once

// The container scope of the scene "Application", carried by the scene's
// root object: the windows, the user-interface machine and the scene-bound
// services. Built as a child of the application-wide scope when the scene
// has loaded, disposed when its object is destroyed (the scene unloads).
// Main thread only.

#include "Platform/Container/ScopeOwner.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Scopes/IScopeInstaller.h"
#include "UI/Common/FastScrollRect.h"

#include <memory>
#include <vector>

namespace Companion {

class MainGameScope final : public Platform::Component, public Platform::ScopeOwner {
public:
    // The scene's objects the scope hands to its services, set by the
    // scene's builder.
    struct SceneObjects {
        // Windows opened without a container go under it.
        Platform::Ref<Platform::RectTransform> UIRoot;
        Platform::Ref<Platform::RectTransform> TopWindowRoot;
        Platform::Ref<Platform::RectTransform> DockRoot;
        Platform::Ref<Platform::RectTransform> OverlayRoot;
        // The root scroll view of the home screen.
        Platform::Ref<FastScrollRect> RootScrollRect;
        // The scene's one media player (video playback surface).
        Platform::Ref<Platform::MediaPlayer> VideoPlayer;
    };

    void SetSceneObjects(SceneObjects sceneObjects) { _sceneObjects = std::move(sceneObjects); }
    const SceneObjects& GetSceneObjects() const { return _sceneObjects; }

    // A new installer object per entry, in the scope's order.
    std::vector<std::unique_ptr<IScopeInstaller>> GetInstallers() const;

protected:
    // Called once per build of the scope: the installers in order, then the
    // scene-bound registrations.
    void Configure(Platform::ContainerBuilder& builder) override;
    void OnDestroy() override;
    bool ReceivesFrameCalls() const override { return false; }

private:
    SceneObjects _sceneObjects;
};

} // namespace Companion
