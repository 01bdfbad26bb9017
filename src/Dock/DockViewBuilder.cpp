/*
 * Builds the dock's object tree and collects the parts its view is set up with. Build asks
 * BuildBar for the band, and BuildBar calls BuildItem once per category to fill one cell with
 * highlight, icon and caption, plus a badge for chat. Cells are left in the unselected look, which
 * is the state a new DockItem reports.
 */
#include "Dock/DockViewBuilder.h"

#include "Platform/Scene/CanvasGroup.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/SoftShadow.h"
#include "UI/ScreenLayout/ScreenLayout.h"

#include <string>

namespace Companion {

namespace {

using namespace Platform::Theme;
using Platform::GameObject;
using Platform::RectTransform;
using ScreenLayout::Child;
using ScreenLayout::PlaceAround;
using ScreenLayout::Stretch;

constexpr float HairlineHeight = 2;
// Distances from the cell's middle, counted downwards: the icon sits 24 above it and the caption
// 40 below.
constexpr float IconOffset = -24;
constexpr float CaptionOffset = 40;

struct Tab {
    char32_t Icon;
    const char* Caption;
};

Tab TabOf(EDockCategory category) {
    switch (category) {
    case EDockCategory::Home:
        return {Icons::Home, "Home"};
    case EDockCategory::Bonuses:
        return {Icons::CardGiftcard, "Bonuses"};
    case EDockCategory::Chat:
        return {Icons::Chat, "Chat"};
    case EDockCategory::Casino:
        return {Icons::Casino, "Casinos"};
    case EDockCategory::Music:
        return {Icons::MusicNote, "Music"};
    case EDockCategory::Tasks:
        return {Icons::Checklist, "Tasks"};
    case EDockCategory::None:
        break;
    }
    // Reached for None and for a value outside the enumeration. With no default in the switch, a
    // compiler can warn about a category left out.
    return {Icons::Home, ""};
}

// A child of the tab's cell outside its layout, centred on (0, y) from the
// cell's middle.
GameObject& Face(GameObject& cell, const std::string& name, float y, float width, float height) {
    GameObject& object = PlaceAround(cell, name, 0, y, width, height);
    // Otherwise the cell's horizontal group would line this child up beside the mask and push the
    // mask aside.
    object.AddComponent<Platform::LayoutElement>().SetIgnoreLayout(true);
    return object;
}

DockNotifyButton& Badge(GameObject& cell, Platform::Button& button) {
    GameObject& badge = Face(cell, "NotifyBox", IconOffset - 32, 72, 44);
    // Face centres the box, so this moves it 44 to the right. Anchored positions count upwards,
    // hence the sign: -(-24 - 32) puts it 56 above the middle.
    badge.GetComponent<RectTransform>()->SetAnchoredPosition({44, -(IconOffset - 32)});
    ScreenLayout::Rounded(badge, Radius::Pill, Colors::Error);
    Platform::Text& count = ScreenLayout::Label(Child(badge, "Count"), "+0", Type::Caption, Colors::Text,
                                                Platform::TextAnchor::MiddleCenter);
    auto& notify = cell.AddComponent<DockNotifyButton>();
    notify.Setup(&badge, &count, &button);
    // Hides the box until there is a count. Setup has to come first, since it supplies the box.
    notify.SetNotifyCount(0);
    return notify;
}

DockItem& BuildItem(GameObject& bar, EDockCategory category, float width, DockNotifyButton** notifyButton) {
    const Tab tab = TabOf(category);
    GameObject& cell = bar.CreateChild(std::string(NameOf(category)));
    cell.AddComponent<RectTransform>().SetAnchoredPosition({0, 0});
    // Equal cells, whatever the highlight inside asks for.
    auto& element = cell.AddComponent<Platform::LayoutElement>();
    element.SetMinWidth(width);
    element.SetPreferredWidth(width);
    // The whole cell takes the tap.
    cell.AddComponent<Platform::Image>().SetColor(WithAlpha(Colors::Surface, 0));
    auto& layout = cell.AddComponent<Platform::HorizontalLayoutGroup>();
    layout.SetChildAlignment(Platform::TextAnchor::MiddleCenter);
    // The mask must keep its own size: DockItem animates its width, and a group that controlled it
    // would overwrite the tween.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    // Same padding as DockItem's unselected state. In a cell 270 wide, the centred mask of 136
    // then spans 86 to 222; selected, with padding 0 and width 174, it spans 48 to 222. The right
    // edge stays put and the left one moves.
    layout.SetPadding({0, DockItem::DefaultRightPadding, 0, 0});
    auto& button = cell.AddComponent<Platform::Button>();

    // The highlight: the layout places it, so it slides in as it widens.
    GameObject& mask = cell.CreateChild("Mask");
    auto& maskRect = mask.AddComponent<RectTransform>();
    maskRect.SetSizeDelta({DockViewBuilder::MaskWidth, DockViewBuilder::MaskHeight});
    maskRect.SetAnchoredPosition({0, 0});
    ScreenLayout::Rounded(mask, Radius::Pill, WithAlpha(Colors::Accent, 0.24F)).SetRaycastTarget(false);
    auto& maskGroup = mask.AddComponent<Platform::CanvasGroup>();
    maskGroup.SetAlpha(0);

    GameObject& iconObject = Face(cell, "Icon", IconOffset, Size::DockIcon, Size::DockIcon);
    Platform::Text& icon = AddIcon(iconObject, tab.Icon, Size::DockIcon, Colors::TextSecondary);

    GameObject& caption = Face(cell, "Name", CaptionOffset, 240, Type::Caption.LineHeight);
    ScreenLayout::Label(caption, tab.Caption, Type::Caption, Colors::Accent,
                        Platform::TextAnchor::MiddleCenter)
        .SetRaycastTarget(false);
    auto& captionGroup = caption.AddComponent<Platform::CanvasGroup>();
    captionGroup.SetAlpha(0);

    // Only the chat cell gets a badge, and only when the caller passes somewhere to store it.
    if (category == EDockCategory::Chat && notifyButton != nullptr) {
        *notifyButton = &Badge(cell, button);
    }

    auto& item = cell.AddComponent<DockItem>();
    // The order must follow the fields of Parts. Mask and caption groups have the same type, so
    // swapping them would still compile.
    item.Setup({&maskGroup, &captionGroup, &layout, &icon, &button});
    return item;
}

} // namespace

void DockViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<DockView>([](GameObject& root) { Build(root); });
}

void DockViewBuilder::Build(GameObject& root) {
    root.SetName("DockView");
    DockView::Parts parts = BuildBar(
        root, {EDockCategory::Home, EDockCategory::Bonuses, EDockCategory::Chat, EDockCategory::Casino});
    auto& view = root.AddComponent<DockView>();
    // This group was added by BuildBar, which therefore has to run before this line.
    view.SetAnimationCanvasGroup(root.GetComponent<Platform::CanvasGroup>());
    view.Setup(std::move(parts));
}

DockView::Parts DockViewBuilder::BuildBar(GameObject& root, const std::vector<EDockCategory>& categories) {
    Stretch(root);
    root.AddComponent<Platform::CanvasGroup>();

    GameObject& band = root.CreateChild("Bar");
    auto& bandRect = band.AddComponent<RectTransform>();
    bandRect.SetAnchorMin({0, 0});
    bandRect.SetAnchorMax({1, 0});
    // With the pivot on the bottom edge the band grows upwards from the screen's edge; a width
    // delta of 0 keeps it as wide as its parent.
    bandRect.SetPivot({0.5F, 0});
    bandRect.SetSizeDelta({0, Space::DockHeight});
    bandRect.SetAnchoredPosition({0, 0});

    GameObject& shadow = Child(band, "Shadow");
    auto& softShadow = shadow.AddComponent<Platform::SoftShadow>();
    softShadow.SetOffset({0, 8}); // cast upwards, onto the page above the bar
    GameObject& surface = Child(band, "Surface");
    surface.AddComponent<Platform::Image>().SetColor(Colors::Surface);
    GameObject& hairline = band.CreateChild("Hairline");
    auto& hairlineRect = hairline.AddComponent<RectTransform>();
    hairlineRect.SetAnchorMin({0, 1});
    hairlineRect.SetAnchorMax({1, 1});
    hairlineRect.SetPivot({0.5F, 1});
    hairlineRect.SetSizeDelta({0, HairlineHeight});
    hairlineRect.SetAnchoredPosition({0, 0});
    hairline.AddComponent<Platform::Image>().SetColor(Colors::Hairline);

    GameObject& items = Child(band, "Items");
    auto& row = items.AddComponent<Platform::HorizontalLayoutGroup>();
    row.SetChildControlWidth(true);
    row.SetChildControlHeight(true);
    row.SetChildForceExpandWidth(true);
    row.SetChildForceExpandHeight(true);

    DockView::Parts parts;
    // The initial colour is the selected one. The target colour equals the one BuildItem gives a
    // new icon, so an unselected tab looks the same before and after its first use.
    parts.InitialItemColor = Colors::Accent;
    parts.TargetItemColor = Colors::TextSecondary;
    parts.DockItemMotionParameters = {Motion::Enter, Platform::Ease::OutQuad};
    for (EDockCategory category : categories) {
        // The width is shared equally: four categories give 270 each, six give 180. An empty list
        // never reaches the division.
        DockItem& item =
            BuildItem(items, category, 1080.0F / static_cast<float>(categories.size()), &parts.NotifyButton);
        parts.DockItems.emplace_back(category, Platform::Ref<DockItem>(&item));
    }
    return parts;
}

} // namespace Companion
