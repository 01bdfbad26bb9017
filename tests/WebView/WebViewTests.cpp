/*
 * Shows web pages in an embedded view and checks how they slide in, end and go away. A page
 * creates its view in ShowAsync and returns a task that stays open until the user closes the page,
 * the caller cancels or the page is disposed. Ending the task and removing the view are separate:
 * the view goes only after disposal and a loop step. Links are checked earlier still, in the
 * constructor.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Device/Screen.h"
#include "Platform/Device/SystemBrowser.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/Text.h"
#include "Support/PlayerLoopFixture.h"
#include "WebView/WebView.h"

#include <gtest/gtest.h>

namespace {

using Companion::WebView;
using Platform::Task;

constexpr const char* Link = "https://partner.example/casino?ref=7";

// Calls the handler directly, so its effects can be checked without stepping the loop.
void Click(Platform::Button& button) {
    Platform::PointerEventData click;
    button.OnPointerClick(click);
}

class WebViewTests : public Testing::PlayerLoopFixture {
protected:
    WebViewTests() {
        Platform::Screen::SetSize(1080, 2400);
        _scenes.SetActiveScene(_scenes.CreateScene("Main"));
        // The program "true" exits successfully without doing anything, so opening a link reports
        // success and starts no browser.
        Platform::SystemBrowser::SetOpenerProgram("true");
    }
    // The opener is static and would otherwise carry over into later tests.
    ~WebViewTests() override { Platform::SystemBrowser::SetOpenerProgram({}); }

    Platform::SceneManager _scenes{Loop()};
};

TEST_F(WebViewTests, SlidesInFullScreenWithItsToolbarAndEndsWhenTheUserCloses) {
    WebView page(Link);
    Task<> shown = page.ShowAsync({});
    Companion::EmbeddedWebView* view = page.EmbeddedView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGameObject().Name(), "WebView");
    // Being in this scene keeps the page alive when another scene is loaded.
    EXPECT_EQ(&view->GetGameObject().GetScene(), &_scenes.DontDestroyOnLoadScene());
    EXPECT_TRUE(view->IsShowing());
    EXPECT_TRUE(view->IsToolbarShowing());
    EXPECT_EQ(view->AddressText().GetText(), Link);

    const float scale = view->GetComponent<Platform::Canvas>()->ScaleFactor();
    // Converts screen pixels to canvas units: 2400 at a scale of 2 would be 1200. A scale of zero
    // counts as 1 to avoid dividing by it.
    const float height = 2400 / (scale > 0 ? scale : 1);
    EXPECT_FLOAT_EQ(view->Panel().SizeDelta().y, height);
    EXPECT_FLOAT_EQ(view->Panel().AnchoredPosition().y, -height);
    // The panel starts one full height below its place. These 0.2 seconds bring it halfway, and
    // the next 0.2 finish the slide.
    Step(10, 0.02);
    EXPECT_NEAR(view->Panel().AnchoredPosition().y, -height / 2, 1.0);
    Step(10, 0.02);
    EXPECT_FLOAT_EQ(view->Panel().AnchoredPosition().y, 0);
    EXPECT_FALSE(view->IsAnimating());

    Step(100);
    EXPECT_FALSE(shown.IsCompleted()) << "only the user's close ends the page";
    EXPECT_TRUE(view->OpenInSystemBrowser());
    Click(view->OpenInBrowserButton());
    EXPECT_FALSE(shown.IsCompleted());

    Click(view->CloseButton());
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_FALSE(view->IsShowing());

    // A page can be shown only once, even after it was closed. The refusal arrives in the task,
    // not as an exception from the call.
    Task<> again = page.ShowAsync({});
    ASSERT_TRUE(again.IsFaulted());
    try {
        again.Result();
    } catch (const Platform::InvalidOperationException& failure) {
        EXPECT_STREQ(failure.what(), "WebView has already been showed");
    }

    page.Dispose();
    // The view is checked only after this step, which gives its removal a loop pass to take
    // effect.
    Step();
    EXPECT_EQ(page.EmbeddedView(), nullptr) << "disposing removes the view";
}

TEST_F(WebViewTests, CancellationEndsThePageAndDisposalRemovesTheView) {
    WebView page(Link);
    Platform::CancellationTokenSource source;
    Task<> shown = page.ShowAsync(source.Token());
    Step(5);
    source.Cancel();
    EXPECT_TRUE(shown.IsCanceled());
    // Cancelling ends the task but leaves the view in place, so its close button can still be
    // clicked afterwards.
    ASSERT_NE(page.EmbeddedView(), nullptr);
    Click(page.EmbeddedView()->CloseButton()) /* a late close is harmless */;

    WebView second(Link);
    Task<> other = second.ShowAsync({});
    second.Dispose();
    EXPECT_TRUE(other.IsCanceled()) << "the page's own lifetime ends with its disposal";
    Step();
    EXPECT_EQ(second.EmbeddedView(), nullptr);
    page.Dispose();
}

TEST_F(WebViewTests, RefusesMissingLinksAndLinksThatAreNotHttp) {
    try {
        WebView page(std::nullopt);
        ADD_FAILURE() << "a missing link was taken";
    } catch (const Platform::ArgumentNullException& failure) {
        EXPECT_EQ(failure.ParamName(), "url");
    }
    // Covers other schemes, text with no scheme, missing hosts, and a space or line break inside
    // the link. The empty string is refused as a bad argument, unlike the missing link above,
    // which counts as null.
    for (const char* link :
         {"javascript:alert(1)", "file:///etc/passwd", "ftp://host/a", "-v", "", "http://", "https:///path",
          "https://host/a b", "https://host/\nnext", "data:text/html,hi"}) {
        SCOPED_TRACE(link);
        EXPECT_THROW(WebView page(link), Platform::ArgumentException);
    }
    // The scheme is matched without regard to case, and a port, query or fragment is accepted.
    for (const char* link : {"http://127.0.0.1:8080/a", "HTTPS://Host.example/path?q=1#f"}) {
        SCOPED_TRACE(link);
        EXPECT_NO_THROW(WebView page(link));
    }
}

} // namespace
