/*
 * Gives the catalogue a function that builds the demonstration dock's bar. The shared
 * DockViewBuilder makes the bar itself; this code chooses its four categories and attaches the
 * view.
 */
#include "Stab/StabDock/StabDockViewBuilder.h"

#include "Dock/DockViewBuilder.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Stab/StabDock/StabDockView.h"

namespace Companion {

void StabDockViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<StabDockView>([](Platform::GameObject& root) { Build(root); });
}

void StabDockViewBuilder::Build(Platform::GameObject& root) {
    root.SetName("StabDockView");
    DockView::Parts parts = DockViewBuilder::BuildBar(
        root, {EDockCategory::Home, EDockCategory::Chat, EDockCategory::Music, EDockCategory::Tasks});
    auto& view = root.AddComponent<StabDockView>();
    view.SetAnimationCanvasGroup(root.GetComponent<Platform::CanvasGroup>());
    // The parts are moved into the view, so they can't be used after this call.
    view.Setup(std::move(parts));
}

} // namespace Companion
