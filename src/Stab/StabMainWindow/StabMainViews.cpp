/*
 * Builds the demonstration home, shows tasks on it and wires it to its model. A press on Yes or No
 * goes from the view through the presenter to ChangeTaskStatus; the model answers with the changed
 * index, which updates the row, and then with the next task, which refills the card. The builder
 * creates the objects first and passes them to the view through Setup, and the view's methods rely
 * on those references.
 */
#include "Stab/StabMainWindow/StabMain.h"
#include "Stab/StabMainWindow/StabMainPresenter.h"
#include "Stab/StabMainWindow/StabMainView.h"
#include "Stab/StabMainWindow/StabMainViewBuilder.h"
#include "Stab/StabMainWindow/StabMainWindowInstaller.h"
#include "Stab/StabViewKit/StabViewKit.h"
#include "Stab/TaskWindow/TasksListBuilder.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

using namespace Platform::Theme;
using namespace StabViewKit;

void StabMainView::Setup(const Parts& parts) {
    _tasksListView = parts.TasksList;
    _taskName = parts.TaskName;
    _confirmButton = parts.ConfirmButton;
    _declineButton = parts.DeclineButton;
    _openPolicyButton = parts.OpenPolicyButton;
    _noTaskText = parts.NoTaskText;
}

void StabMainView::UpdateTaskView(const TaskData& data) {
    // An empty name stands for no task: FindPending publishes a placeholder with such a name when
    // nothing waits. The buttons are then hidden, so there is nothing to press without a task.
    const bool hasTask = !data.TaskName.empty();
    for (Platform::Button* button : {_confirmButton.Get(), _declineButton.Get()}) {
        if (button != nullptr) {
            button->GetGameObject().SetActive(hasTask);
        }
    }
    if (Platform::Text* name = _taskName.Get()) {
        name->SetText(hasTask ? data.TaskName : _noTaskText);
    }
}

void StabMainView::UpdateItemView(int itemIndex, ETaskStatus status) {
    if (TasksListView* list = _tasksListView.Get()) {
        // A row out of view has no holder, and the call then does nothing. The answer isn't lost,
        // because ChangeTaskStatus writes the status into the task before it announces the change.
        if (TasksViewsHolder* holder = list->GetItemViewsHolderIfVisible(itemIndex);
            holder != nullptr && holder->TaskView != nullptr) {
            holder->TaskView->UpdateStatus(status);
        }
    }
}

Platform::Task<> StabMainView::ShowInternalAsync(Platform::CancellationToken cancellationToken) {
    // The list is initialised before the fade starts, and only if that hasn't been done, so
    // showing the window again doesn't repeat it.
    if (TasksListView* list = _tasksListView.Get(); list != nullptr && !list->IsInitialized()) {
        list->Init();
    }
    return FadeWindowView::ShowInternalAsync(cancellationToken);
}

Platform::Task<> StabMainPresenter::AfterShowAsync(Platform::CancellationToken) {
    StabMainView* view = View();
    if (TasksListView* list = view->ListView()) {
        // Kept with the other subscriptions, so the link between the model's tasks and the list's
        // own data ends when the presenter is disposed.
        _disposables.Add(MirrorTasks(Model()->Tasks(), list->Data()));
    }
    _disposables.Add(Model()->FirstUpdated().Subscribe([this](const std::shared_ptr<TaskData>& task) {
        // The view is looked up again on each event and the update is skipped if there is none,
        // instead of relying on the pointer taken at subscription.
        if (StabMainView* shown = View()) {
            shown->UpdateTaskView(*task);
        }
    }));
    _disposables.Add(Model()->UpdateItemStatus().Subscribe([this](const std::pair<int, ETaskStatus>& change) {
        if (StabMainView* shown = View()) {
            shown->UpdateItemView(change.first, change.second);
        }
    }));
    // The button handlers hold the model through this shared pointer and don't capture the
    // presenter, so the model lives at least as long as they do.
    const std::shared_ptr<IStabMain> model = Model();
    _disposables.Add(view->ConfirmButtonPressed().Subscribe(
        [model](const Platform::Unit&) { model->ChangeTaskStatus(ETaskStatus::Yes); }));
    _disposables.Add(view->DeclineButtonPressed().Subscribe(
        [model](const Platform::Unit&) { model->ChangeTaskStatus(ETaskStatus::No); }));
    _disposables.Add(
        view->OpenPolicyButtonPressed().Subscribe([model](const Platform::Unit&) { model->OpenPolicy(); }));
    return Platform::Task<>::CompletedTask();
}

void StabMainViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<StabMainView>([](Platform::GameObject& root) { Build(root); });
}

void StabMainViewBuilder::Build(Platform::GameObject& root) {
    Platform::CanvasGroup& canvasGroup = WindowRoot(root, "StabMainView");
    StabMainView::Parts parts;
    parts.NoTaskText = "Nothing waiting";
    Title(root, "Home");
    // The x position is the canvas width less the margin and the button's own 220 units, which
    // puts its right edge on the right margin.
    Platform::GameObject& settings =
        Placed(root, "OpenPolicyButton", 1080 - Space::Margin - 220, Space::SafeTop + 16, 220, 80);
    // Zero alpha leaves the background invisible, so the button appears as its label alone.
    Fill(settings, WithAlpha(Colors::Background, 0));
    parts.OpenPolicyButton = &settings.AddComponent<Platform::Button>();
    Label(Stretched(settings, "Label"), "Settings", Type::Button, Colors::Accent,
          Platform::TextAnchor::MiddleRight);

    // The answer card: the first waiting task and its two answers.
    constexpr float CardTop = 224;
    constexpr float CardHeight = 440;
    Platform::GameObject& card = Placed(root, "AnswerCard", Space::Margin, CardTop, ContentWidth, CardHeight);
    Fill(card, Colors::Surface, Radius::Card);
    Label(Placed(card, "Caption", Space::Step5, Space::Step5, ContentWidth - 2 * Space::Step5, 36),
          "Waiting for you", Type::Caption, Colors::TextSecondary);
    Platform::Text& name =
        Label(Placed(card, "TaskName", Space::Step5, 100, ContentWidth - 2 * Space::Step5, 140),
              parts.NoTaskText, Type::Heading, Colors::Text, Platform::TextAnchor::UpperLeft);
    // Long task names wrap inside the label's 140 units of height. It spans 100 to 240 in the
    // card, which leaves 32 units above the buttons at 272.
    name.SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    parts.TaskName = &name;
    // Two buttons and the Step3 gap between them fill the card's inner width exactly.
    constexpr float ButtonWidth = (ContentWidth - 2 * Space::Step5 - Space::Step3) / 2;
    parts.ConfirmButton = &PrimaryButton(card, "ConfirmButton", "Yes", Space::Step5, 272, ButtonWidth);
    parts.DeclineButton = &SecondaryButton(card, "DeclineButton", "No",
                                           Space::Step5 + ButtonWidth + Space::Step3, 272, ButtonWidth);
    // Both answers start hidden to match the no-task text the label begins with; UpdateTaskView
    // shows them once a named task arrives.
    parts.ConfirmButton->GetGameObject().SetActive(false);
    parts.DeclineButton->GetGameObject().SetActive(false);

    constexpr float ListTop = CardTop + CardHeight + Space::Step5;
    Label(Placed(root, "ListTitle", Space::Margin, ListTop, ContentWidth, 50), "All tasks", Type::Heading,
          Colors::Text);
    // The card ends at 224 + 440 = 664; the list title starts Step5 below that and is 50 high. The
    // rows take the remaining height and stop Step3 above the dock, so a change to the card's
    // height moves and resizes the list with it.
    const float rowsTop = ListTop + 50 + Space::Step3;
    parts.TasksList =
        &TasksListBuilder::Build(root, Space::Margin, rowsTop, ContentWidth,
                                 CanvasHeight - Space::DockHeight - Space::Step3 - rowsTop, false);

    auto& view = root.AddComponent<StabMainView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(parts);
    root.AddComponent<TaskWindowScope>().Setup(parts.TasksList);
}

void StabMainWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IStabMain, StabMain, StabMainPresenter, StabMainView>(&builder);
}

} // namespace Companion
