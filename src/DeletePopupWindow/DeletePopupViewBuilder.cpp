/*
 * Builds the deletion popup's object tree in code: a full-size scrim, a shadow, then a card with
 * title, text and two buttons. The view component comes last and receives the buttons, which the
 * presenter later listens to through it.
 */
#include "DeletePopupWindow/DeletePopupViewBuilder.h"

#include "DeletePopupWindow/DeletePopupView.h"
#include "OnboardingViews/ViewKit.h"
#include "Platform/UI/SoftShadow.h"

namespace Companion {

using namespace Platform::Theme;
using namespace ViewKit;

void DeletePopupViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    // Only the recipe is stored here; Build runs on the root object that the catalogue passes in.
    catalogue.RegisterView<DeletePopupView>([](Platform::GameObject& root) { Build(root); });
}

void DeletePopupViewBuilder::Build(Platform::GameObject& root) {
    root.SetName("DeletePopupView");
    ViewKit::StretchRoot(root);
    // The scrim takes every tap around the card.
    Fill(root, Colors::Scrim);

    constexpr float CardWidth = 888;
    // Centres the card on a 1080 wide layout: (1080 - 888) / 2 leaves 96 on each side.
    constexpr float CardLeft = (1080 - CardWidth) / 2;
    // Content width with a Step5 margin left and right; children start at x = Step5 to match.
    constexpr float Inner = CardWidth - 2 * Space::Step5;
    // Takes the same rectangle as the card below, so a change to the card's place or size must be
    // made in both calls.
    Placed(root, "Shadow", CardLeft, 880, CardWidth, 600)
        .AddComponent<Platform::SoftShadow>()
        .SetRadius(Radius::Card);
    Platform::GameObject& card = Placed(root, "Popup", CardLeft, 880, CardWidth, 600);
    Rounded(card, Colors::RaisedSurface, Radius::Card);
    Label(Placed(card, "Title", Space::Step5, Space::Step5, Inner, 56), "Delete account?", Type::Heading,
          Colors::Text, Platform::TextAnchor::MiddleLeft);
    // Spans 128 to 268 inside the card, which leaves 32 above the delete button at 300. Longer
    // text has to fit in these 140 units.
    Label(Placed(card, "Body", Space::Step5, 128, Inner, 140),
          "Your demonstration tasks and chat are removed, and this code no longer opens the demonstration.",
          Type::Body, Colors::TextSecondary, Platform::TextAnchor::UpperLeft);

    Platform::GameObject& remove =
        Placed(card, "DeleteAccountButton", Space::Step5, 300, Inner, Size::PrimaryButtonHeight);
    Rounded(remove, Colors::Error, Radius::Pill);
    auto& deleteButton = remove.AddComponent<Platform::Button>();
    Label(Stretched(remove, "Label"), "Delete", Type::Button, Colors::TextOnAccent);

    // Starts 144 below the top of the delete button, so the gap between the two is 144 minus
    // PrimaryButtonHeight.
    auto& closeButton =
        SecondaryButton(card, "CloseWindowButton", "Cancel", Space::Step5, 444, Inner, Colors::RaisedSurface);

    // Both buttons must exist by now, since the view keeps plain pointers to them and uses them
    // without a null check.
    root.AddComponent<DeletePopupView>().Setup(&deleteButton, &closeButton);
}

} // namespace Companion
