/*
 * Builds the settings page's objects in code. Register ties Build to PolicyView in the catalogue;
 * Build places the controls on the root, gathers the buttons in Parts and hands them to the view
 * at the end.
 */
#include "Stab/PolicyWindow/PolicyViewBuilder.h"

#include "MainPolicyWindow/DocumentRows.h"
#include "OnboardingViews/ViewKit.h"
#include "Stab/PolicyWindow/PolicyView.h"

namespace Companion {

using namespace Platform::Theme;
using namespace ViewKit;

void PolicyViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<PolicyView>([](Platform::GameObject& root) { Build(root); });
}

void PolicyViewBuilder::Build(Platform::GameObject& root) {
    root.SetName("PolicyView");
    ViewKit::StretchRoot(root);
    Fill(root, Colors::Background);
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();

    PolicyView::Parts parts;
    // The square starts 24 units before the margin on both axes, which gives the icon a larger
    // area to press. Its fill has zero alpha and does not show.
    Platform::GameObject& back = Placed(root, "BackButton", Space::Margin - 24, Space::SafeTop - 24, 96, 96);
    Fill(back, Platform::Color{0, 0, 0, 0});
    parts.BackButton = &back.AddComponent<Platform::Button>();
    Icon(Stretched(back, "Icon"), Icons::ArrowBack, Size::BarIcon, Colors::Text);
    // The width leaves one margin on each side of a page 1080 units wide.
    Label(Placed(root, "Title", Space::Margin, 208, 1080 - 2 * Space::Margin, 72), "Settings", Type::Title,
          Colors::Text, Platform::TextAnchor::MiddleLeft);
    parts.UrlButtons = DocumentRows(root, 318);

    parts.LogOutButton =
        &SecondaryButton(root, "LogOutButton", "Log out", Space::Margin, 2016, 1080 - 2 * Space::Margin);
    parts.DeleteAccountButton =
        &TextButton(root, "DeleteAccountButton", "Delete account", 2184, Colors::Error);

    // The view's getters dereference the button pointers, so Setup must run before a presenter
    // subscribes.
    auto& view = root.AddComponent<PolicyView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(std::move(parts));
}

} // namespace Companion
