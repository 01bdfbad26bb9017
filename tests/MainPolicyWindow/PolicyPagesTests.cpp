/*
 * Exercises the policy pages from link to browser, using a fake browser whose pages stay open
 * until a test closes or cancels them. The link table calls both models directly. The page tests
 * build the real view in a scene and tap its buttons, so that a press travels through the
 * presenter to the model and on to the browser; there, openings are checked only after a Step of
 * the player loop. The delete popup's model is tested alone.
 */
#include "DeletePopupWindow/DeletePopup.h"
#include "Logger/EngineLogger.h"
#include "MainPolicyWindow/DocumentLinks.h"
#include "MainPolicyWindow/MainPolicy.h"
#include "MainPolicyWindow/MainPolicyPresenter.h"
#include "MainPolicyWindow/MainPolicyView.h"
#include "MainPolicyWindow/MainPolicyViewBuilder.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/PointerEventData.h"
#include "Stab/PolicyWindow/Policy.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>

namespace Companion::PolicyPagesTests {

namespace {

// Shows each page until the test closes it.
class PageBrowser final : public IBrowser {
public:
    std::vector<std::string> Opened;
    Platform::Task<> OpenLink(std::optional<std::string> url, Platform::CancellationToken token) override {
        Opened.push_back(url.value_or(""));
        // Each opening gets a new source, since a finished one cannot be completed again; Close()
        // therefore ends only the latest page.
        _page = Platform::TaskCompletionSource<>();
        // The callback holds its own copy of the source, so cancelling an older token does not
        // reach a page opened later through _page.
        _registration = token.Register([page = _page]() mutable { page.TrySetCanceled(); });
        return _page.Task();
    }
    void Close() { _page.TrySetResult(); }

private:
    Platform::TaskCompletionSource<> _page;
    Platform::CancellationTokenRegistration _registration;
};

TEST(PolicyLinks, OnlyAbsoluteWebAddressesAreOpened) {
    struct Case {
        const char* Url;
        bool Opened;
    };
    const Case cases[] = {
        {"https://companion.example/legal/privacy", true},
        {"HTTP://companion.example/terms", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"/legal/privacy", false},
        {"companion.example/legal", false},
        {"https:///no-host", false},
        {"", false},
    };
    Platform::LogCapture log;
    auto browser = std::make_shared<PageBrowser>();
    auto logger = std::make_shared<EngineLogger>();
    MainPolicy documents(browser, logger);
    Policy settings(browser, logger);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Url);
        for (const bool onSettings : {false, true}) {
            browser->Opened.clear();
            // An accepted link leaves its task pending on the fake page, so IsCompleted() tells an
            // opening from a refusal without a player loop.
            Platform::Task<> opening =
                onSettings ? settings.OpenUrl(test.Url, {}) : documents.OpenUrl(test.Url, {});
            EXPECT_EQ(browser->Opened.size(), test.Opened ? 1U : 0U);
            EXPECT_EQ(opening.IsCompleted(), !test.Opened) << "a refused link completes at once";
            // Ends an accepted page before the next opening. After a refusal the last page is
            // already finished, and TrySetResult changes nothing.
            browser->Close();
        }
    }
    std::size_t refusals = 0;
    for (const auto& entry : log.Entries()) {
        refusals += entry.Type == Platform::LogType::Warning &&
                    entry.Message.find("Refused a document link") != std::string::npos;
    }
    // Six of the eight addresses are refused, each by both models: 6 x 2 = 12 warnings.
    EXPECT_EQ(refusals, 12U);
}

class DocumentsPage : public ::Testing::PlayerLoopFixture {
protected:
    DocumentsPage() {
        _canvas.AddComponent<Platform::Canvas>();
        _view = _root.GetComponent<MainPolicyView>();
        _presenter->BindModel(std::static_pointer_cast<IMainPolicy>(_model));
        _presenter->BindView(_view);
        _presenter->Initialize();
    }
    // This body runs before any member is destroyed, so the presenter lets go while the view and
    // scene still exist. A test may have disposed the presenter already, so Dispose() has to bear
    // a second call.
    ~DocumentsPage() override { _presenter->Dispose(); }

    void Tap(Platform::Button* button) {
        Platform::PointerEventData click;
        button->OnPointerClick(click);
    }

    // Declaration order is build order here: the scene comes from the manager, the canvas from the
    // scene, and the page is instantiated on the canvas.
    Platform::SceneManager _scenes{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Documents");
    Platform::GameObject& _canvas = _scene.CreateGameObject("Canvas");
    Platform::GameObject& _root = Platform::Instantiate(MainPolicyViewBuilder::Build, _canvas);
    MainPolicyView* _view = nullptr;
    std::shared_ptr<PageBrowser> _browser = std::make_shared<PageBrowser>();
    std::shared_ptr<MainPolicy> _model =
        std::make_shared<MainPolicy>(_browser, std::make_shared<EngineLogger>());
    std::shared_ptr<MainPolicyPresenter> _presenter = std::make_shared<MainPolicyPresenter>();
};

TEST_F(DocumentsPage, ALinkPressedTwiceOpensOnceAndAgainAfterItsPageCloses) {
    ASSERT_EQ(_view->GetUrlToButton().size(), DocumentLinks.size());
    Platform::Button* privacy = _view->GetUrlToButton()[0].second;
    Tap(privacy);
    Tap(privacy);
    Step();
    EXPECT_EQ(_browser->Opened, std::vector<std::string>{DocumentLinks[0].Url});
    // No third tap follows: the second press has waited behind the open page and opens the link
    // again once that page closes.
    _browser->Close();
    Step();
    EXPECT_EQ(_browser->Opened.size(), 2U);
}

TEST_F(DocumentsPage, ClosingThePageEndsTheOpenDocumentAndTheCloseButtonIsReported) {
    int closes = 0;
    // Subscribed on the model, so a count of 1 shows that the tap travelled all the way from the
    // view's button.
    auto subscription = _model->CloseButtonPressed().Subscribe([&](const Platform::Unit&) { ++closes; });
    Tap(_view->GetUrlToButton()[1].second);
    Tap(_view->CloseButton());
    EXPECT_EQ(closes, 1);
    _presenter->Dispose();
    Step();
    // The browser's page was cancelled with the presenter; a new one opens on the next opening.
    EXPECT_EQ(_browser->Opened.size(), 1U);
}

TEST(DeletePopupModel, ReportsEachButtonToItsOwnStream) {
    DeletePopup popup;
    int deletes = 0;
    int closes = 0;
    auto first = popup.OnDeletePressed().Subscribe([&](const Platform::Unit&) { ++deletes; });
    auto second = popup.OnClosePressed().Subscribe([&](const Platform::Unit&) { ++closes; });
    // The press counts differ, one and two, so streams that were swapped or shared would show up.
    popup.Delete();
    popup.Close();
    popup.Close();
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(closes, 2);
}

} // namespace

} // namespace Companion::PolicyPagesTests
