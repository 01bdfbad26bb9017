/*
 * Builds the task creator window, keeps its save button in step with the typed text and forwards
 * its buttons to the model. Each text change runs UpdateSaveButton; a press on save makes the
 * presenter read the field and pass the text to Save. The builder creates the controls first and
 * then hands them to the view through Setup.
 */
#include "Stab/StabViewKit/StabViewKit.h"
#include "Stab/TaskCreatorWindow/StabTaskCreatorWindowInstaller.h"
#include "Stab/TaskCreatorWindow/TaskCreator.h"
#include "Stab/TaskCreatorWindow/TaskCreatorPresenter.h"
#include "Stab/TaskCreatorWindow/TaskCreatorView.h"
#include "Stab/TaskCreatorWindow/TaskCreatorViewBuilder.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

using namespace Platform::Theme;
using namespace StabViewKit;

void TaskCreatorView::Setup(Platform::Button* closeButton, Platform::Button* saveButton,
                            Platform::InputField* inputField) {
    _closeButton = closeButton;
    _saveButton = saveButton;
    _inputField = inputField;
}

void TaskCreatorView::OnEnable() {
    if (Platform::InputField* input = _inputField.Get()) {
        // The subscription lasts while the view is enabled: OnDisable disposes it and the next
        // enable makes a new one.
        _textChanged = input->OnValueChanged().Subscribe([this](const std::string&) { UpdateSaveButton(); });
    }
    // Also run once on enabling, because the button must match the text already in the field
    // before any change is reported.
    UpdateSaveButton();
}

void TaskCreatorView::UpdateSaveButton() {
    Platform::Button* save = _saveButton.Get();
    if (save == nullptr) {
        return;
    }
    const Platform::InputField* input = _inputField.Get();
    // This is the same blank test that TaskCreator::Save applies, so the button is enabled just
    // when the name would be accepted. Change the two together.
    const bool canSave = input != nullptr && !IsBlankTaskName(input->GetText());
    save->SetInteractable(canSave);
    // The group is optional: without one the button still switches its interactable state but
    // isn't dimmed.
    if (auto* group = save->GetGameObject().GetComponent<Platform::CanvasGroup>()) {
        group->SetAlpha(canSave ? 1.0F : DisabledAlpha);
    }
}

void TaskCreatorPresenter::Initialize() {
    _disposables.Add(
        View()->CloseButtonPressed().Subscribe([model = Model()](const Platform::Unit&) { model->Close(); }));
    _disposables.Add(View()->SaveButtonPressed().Subscribe([this](const Platform::Unit&) {
        Platform::InputField* input = View()->InputField();
        // The text is read at the moment of the press. A missing field gives an empty name, and
        // the result is ignored because a refusal changes nothing.
        Model()->Save(input != nullptr ? input->GetText() : std::string());
    }));
}

void TaskCreatorViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<TaskCreatorView>([](Platform::GameObject& root) { Build(root); });
}

void TaskCreatorViewBuilder::Build(Platform::GameObject& root) {
    Platform::CanvasGroup& canvasGroup = WindowRoot(root, "TaskCreatorView");
    Platform::Button& close =
        IconButton(root, "CloseButton", Icons::Close, Space::Margin - 24, Space::SafeTop + 8);
    // Placed by hand and not with Title, because the close button takes the top-left corner. It
    // spans 208 to 280, leaving 38 units above the field at 318.
    Label(Placed(root, "Title", Space::Margin, 208, ContentWidth, 72), "New task", Type::Title, Colors::Text);

    Platform::GameObject& field =
        Placed(root, "InputField", Space::Margin, 318, ContentWidth, Size::FieldHeight);
    Platform::RoundedImage& fieldFill = Fill(field, Colors::Surface, Radius::Field);
    static_cast<void>(fieldFill);
    auto& input = field.AddComponent<Platform::InputField>();
    Platform::GameObject& textArea =
        Placed(field, "Text", Space::Step4, 0, ContentWidth - 2 * Space::Step4, Size::FieldHeight);
    Platform::Text& text = Label(textArea, {}, Type::Body, Colors::Text);
    // Same rectangle as the typed text, so the hint stands exactly where typing will appear.
    Platform::GameObject& placeholderArea =
        Placed(field, "Placeholder", Space::Step4, 0, ContentWidth - 2 * Space::Step4, Size::FieldHeight);
    Platform::Text& placeholder =
        Label(placeholderArea, "What needs doing?", Type::Body, Colors::TextSecondary);
    input.SetTextComponent(&text);
    input.SetPlaceholder(&placeholder);

    Platform::Button& save = PrimaryButton(root, "SaveButton", "Save", Space::Margin, 462, ContentWidth);
    // UpdateSaveButton looks for this group to dim the button's fill and label together.
    save.GetGameObject().AddComponent<Platform::CanvasGroup>();

    auto& view = root.AddComponent<TaskCreatorView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(&close, &save, &input);
}

void StabTaskCreatorWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<ITaskCreator, TaskCreator, TaskCreatorPresenter,
                                              TaskCreatorView>(&builder);
}

} // namespace Companion
