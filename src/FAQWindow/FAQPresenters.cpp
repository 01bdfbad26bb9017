/*
 * Connects the FAQ views to their models for one opening. The list turns presses into model
 * events, while the entry page takes its text from the model.
 */
#include "FAQWindow/FAQPresenters.h"

namespace Companion {

void FAQPresenter::Initialize() {
    const std::shared_ptr<IFAQ>& model = Model();
    FAQView& view = *View();
    // Closing is a request to go to Home; the callback keeps its own shared hold on the model.
    view.ClosePressed()
        .Subscribe([model](Platform::Unit) { model->OpenCategory(EDockCategory::Home); })
        .AddTo(_disposable);
    view.ChatButtonPressed()
        .Subscribe([model](Platform::Unit) { model->OpenCategory(EDockCategory::Chat); })
        .AddTo(_disposable);
    for (const Platform::Ref<FAQItem>& item : view.Items()) {
        if (FAQItem* alive = item.Get()) {
            alive->ReadButtonPressed()
                .Subscribe([model](const FAQInfo& info) { model->OpenFAQContent(info); })
                .AddTo(_disposable);
        }
    }
}

void FAQContentPresenter::Initialize() {
    const std::shared_ptr<IFAQContent>& model = Model();
    // The callback holds a reference it can test, so an entry published after the view has gone is
    // ignored.
    Platform::Ref<FAQContentView> view(View());
    model->SetBackButtonPressed(view->BackButtonPressed());
    model->Content()
        .Subscribe([view](const FAQInfo& info) {
            if (FAQContentView* alive = view.Get()) {
                alive->SetHeader(info.Header);
                alive->SetContent(info.Content);
            }
        })
        .AddTo(_disposable);
}

} // namespace Companion
