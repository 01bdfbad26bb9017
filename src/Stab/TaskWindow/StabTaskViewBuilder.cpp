/*
 * Builds the task window's object tree in code and registers that build with the asset catalogue.
 * The title, list and button are made first, because the view and the scope added after them are
 * set up with pointers to those parts.
 */
#include "Stab/TaskWindow/StabTaskViewBuilder.h"

#include "Stab/StabViewKit/StabViewKit.h"
#include "Stab/TaskWindow/StabTaskView.h"
#include "Stab/TaskWindow/TasksListBuilder.h"

namespace Companion {

using namespace Platform::Theme;
using namespace StabViewKit;

void StabTaskViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<StabTaskView>([](Platform::GameObject& root) { Build(root); });
}

void StabTaskViewBuilder::Build(Platform::GameObject& root) {
    Platform::CanvasGroup& canvasGroup = WindowRoot(root, "StabTaskView");
    Title(root, "Tasks");
    // The list ends above the floating add button.
    constexpr float AddButtonTop = 2048;
    // The height is what remains between ContentTop and the button, less one gap; the last
    // argument asks for rows with a delete button.
    TasksListView& list = TasksListBuilder::Build(root, Space::Margin, ContentTop, ContentWidth,
                                                  AddButtonTop - Space::Step3 - ContentTop, true);
    Platform::Button& add =
        PrimaryButton(root, "AddTaskButton", "Add task", Space::Margin, AddButtonTop, ContentWidth);
    auto& view = root.AddComponent<StabTaskView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(&add, &list);
    root.AddComponent<TaskWindowScope>().Setup(&list);
}

} // namespace Companion
