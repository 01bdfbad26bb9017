/*
 * Builds the recycling list of tasks together with the template its rows are made from. Build lays
 * out the viewport and content, attaches the list component and has BuildRow create one row, which
 * is then kept inactive as the template. The three badges of a row share one place, since TaskItem
 * shows at most one of them at a time.
 */
#include "Stab/TaskWindow/TasksListBuilder.h"

#include "Platform/Scene/Instantiate.h"
#include "Platform/UI/RectMask2D.h"
#include "Stab/StabViewKit/StabViewKit.h"

namespace Companion {

namespace {

using namespace Platform::Theme;
using namespace StabViewKit;

// A status chip at the row's right edge.
Platform::GameObject& Badge(Platform::GameObject& row, const char* name, const char* text,
                            Platform::Color color, bool outlined, float right) {
    constexpr float Width = 168;
    // `right` is the badge's right edge, so its left edge lies 168 units before it.
    Platform::GameObject& badge = Placed(row, name, right - Width, 32, Width, 48);
    Platform::RoundedImage& fill = Fill(badge, outlined ? color : WithAlpha(color, 0.18F), Radius::Pill);
    if (outlined) {
        fill.SetOutlineWidth(Size::OutlineWidth);
    }
    Label(Stretched(badge, "Label"), text, Type::Caption, color, Platform::TextAnchor::MiddleCenter);
    return badge;
}

void BuildRow(Platform::GameObject& row, float width, bool withDeleteButton) {
    row.SetName("TaskItem");
    auto& rect = row.AddComponent<Platform::RectTransform>();
    // Anchored to both sides of the parent's top edge, so a width delta of 0 means the full width
    // of the content.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5F, 1});
    // The row itself is 100 high; the other 12 of RowHeight are the gap that Build sets as
    // spacing.
    rect.SetSizeDelta({0, TasksListBuilder::RowHeight - 12});
    Platform::GameObject& card = Stretched(row, "Card");
    Fill(card, Colors::Surface, Radius::Card);
    // With a delete button, placed at width - 96, the badge ends 8 units before it; without one it
    // keeps a margin of 32.
    const float badgeRight = withDeleteButton ? width - 104 : width - 32;
    // The name ends 24 units before the badge. For a width of 1000 with a delete button,
    // badgeRight is 896, the badge covers 728 to 896 and the name 32 to 704.
    Platform::Text& header =
        Label(Placed(row, "Header", 32, 0, badgeRight - 168 - 56, TasksListBuilder::RowHeight - 12), {},
              Type::Body, Colors::Text);
    Platform::Button* deleteButton = nullptr;
    if (withDeleteButton) {
        deleteButton =
            &IconButton(row, "DeleteButton", Icons::Close, width - 96, 2, 96, WithAlpha(Colors::Text, 0.64F));
    }
    // None has no badge, so a task with that status shows only its name.
    std::vector<std::pair<ETaskStatus, Platform::GameObject*>> groups{
        {ETaskStatus::Waiting, &Badge(row, "Waiting", "Waiting", Colors::Accent, true, badgeRight)},
        {ETaskStatus::Yes, &Badge(row, "Yes", "Yes", Colors::Good, false, badgeRight)},
        {ETaskStatus::No, &Badge(row, "No", "No", Colors::Offline, false, badgeRight)},
    };
    row.AddComponent<TaskItem>().Setup(&header, deleteButton, std::move(groups));
}

} // namespace

TasksListView& TasksListBuilder::Build(Platform::GameObject& parent, float x, float y, float width,
                                       float height, bool withDeleteButton) {
    Platform::GameObject& listObject = Placed(parent, "TasksListView", x, y, width, height);
    Platform::GameObject& viewport = Stretched(listObject, "Viewport");
    viewport.AddComponent<Platform::RectMask2D>();
    Platform::GameObject& content = viewport.CreateChild("Content");
    auto& contentRect = content.AddComponent<Platform::RectTransform>();
    contentRect.SetAnchorMin({0, 1});
    contentRect.SetAnchorMax({1, 1});
    contentRect.SetPivot({0.5F, 1});
    contentRect.SetSizeDelta({0, 0});
    auto& list = listObject.AddComponent<TasksListView>();
    list.SetViewport(viewport.GetComponent<Platform::RectTransform>());
    list.SetContent(&contentRect);
    Platform::GameObject& itemTemplate = Platform::Instantiate(
        [width, withDeleteButton](Platform::GameObject& row) { BuildRow(row, width, withDeleteButton); },
        listObject);
    // Inactive, so the template is not seen as a row of its own.
    itemTemplate.SetActive(false);
    list.SetItemTemplate(&itemTemplate);
    // Must agree with the height set in BuildRow. Together with the spacing each row takes 112, so
    // the third one starts at 224.
    list.SetDefaultItemSize(RowHeight - 12);
    list.SetSpacing(12);
    return list;
}

} // namespace Companion
