/*
 * Builds the documents page as a view asset. Register stores a callback that runs Build on a root
 * object; Build places the close button, the title and the rows, then gives the view its button
 * pointers.
 */
#include "MainPolicyWindow/MainPolicyViewBuilder.h"

#include "MainPolicyWindow/DocumentLinks.h"
#include "MainPolicyWindow/DocumentRows.h"
#include "MainPolicyWindow/MainPolicyView.h"
#include "OnboardingViews/ViewKit.h"

namespace Companion {

using namespace Platform::Theme;
using namespace ViewKit;

void MainPolicyViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<MainPolicyView>([](Platform::GameObject& root) { Build(root); });
}

void MainPolicyViewBuilder::Build(Platform::GameObject& root) {
    root.SetName("MainPolicyView");
    ViewKit::StretchRoot(root);
    Fill(root, Colors::Background);
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();

    // Starts 24 left of and above the usual corner, so the touch area is larger than the icon's
    // surroundings suggest.
    Platform::GameObject& close =
        Placed(root, "CloseButton", Space::Margin - 24, Space::SafeTop - 24, 96, 96);
    // Alpha 0 keeps the button's area invisible; only the icon shows.
    Fill(close, Platform::Color{0, 0, 0, 0});
    auto& closeButton = close.AddComponent<Platform::Button>();
    Icon(Stretched(close, "Icon"), Icons::Close, Size::BarIcon, Colors::Text);
    Label(Placed(root, "Title", Space::Margin, 208, 1080 - 2 * Space::Margin, 72), "Documents", Type::Title,
          Colors::Text, Platform::TextAnchor::MiddleLeft);

    auto& view = root.AddComponent<MainPolicyView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    // The title ends at 208 + 72 = 280, so the first row follows 38 below it.
    view.Setup(&closeButton, DocumentRows(root, 318));
}

} // namespace Companion
