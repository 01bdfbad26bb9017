/*
 * Opens links through the browser service with real web view pages and checks how the returned
 * task ends, what is logged and when the view goes away. The fixture's factory keeps each page it
 * makes, which lets a test press the page's close button and look at the page after the browser
 * has let go of it. A close completes the call, a cancellation reaches the caller, and other
 * failures are logged and swallowed. The state of the task is often checked before the next loop
 * step, the removal of the view after it.
 */
#include "Logger/EngineLogger.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Device/Screen.h"
#include "Platform/Device/SystemBrowser.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/PointerEventData.h"
#include "Services/Browser/Browser.h"
#include "Support/PlayerLoopFixture.h"
#include "WebView/WebView.h"

#include <gtest/gtest.h>

namespace {

using Platform::Task;

constexpr const char* Link = "https://bonus.example/activate?code=SECRET1";

class BrowserTests : public Testing::PlayerLoopFixture {
protected:
    BrowserTests() {
        // The screen size and an active scene are set before a test body runs, so they are in
        // place for the first page shown.
        Platform::Screen::SetSize(1080, 2400);
        _scenes.SetActiveScene(_scenes.CreateScene("Main"));
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            lines.push_back(entry.Message);
        }
        return lines;
    }
    std::vector<Platform::LogType> Types() const {
        std::vector<Platform::LogType> types;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            types.push_back(entry.Type);
        }
        return types;
    }

    // The page the factory made last.
    Companion::WebView& Page() const { return *_made.back(); }
    // Needs a page whose view still exists: Page() reads the last element of _made, and
    // EmbeddedView() is null once the page is disposed.
    void CloseFromToolbar() const {
        Platform::PointerEventData click;
        Page().EmbeddedView()->CloseButton().OnPointerClick(click);
    }

    // The order of these members matters. The log capture comes first and so outlives the rest,
    // _made exists before the factory that fills it, and the browser comes last because it takes
    // the factory and the logger. Destruction runs the other way round.
    Platform::LogCapture _log;
    Platform::SceneManager _scenes{Loop()};
    std::shared_ptr<Companion::EngineLogger> _logger = std::make_shared<Companion::EngineLogger>();
    // Shared ownership keeps a page alive after the browser drops it; without it the checks for a
    // null view would read a destroyed object.
    std::vector<std::shared_ptr<Companion::WebView>> _made;
    std::shared_ptr<Companion::WebViewFactory> _factory = std::make_shared<Companion::WebViewFactory>(
        [this](std::optional<std::string> url) -> std::shared_ptr<Companion::IWebView> {
            _made.push_back(std::make_shared<Companion::WebView>(std::move(url)));
            return _made.back();
        });
    Companion::Browser _browser{_factory, _logger};
};

TEST_F(BrowserTests, ClosingFromTheToolbarCompletesTheCallAndLogsBothSteps) {
    Task<> open = _browser.OpenLink(Link, {});
    // Thirty steps without completion show that the call stays pending for as long as the page is
    // open.
    Step(30);
    EXPECT_FALSE(open.IsCompleted());
    CloseFromToolbar();
    // No loop step lies between the click and this check, so the click itself has to complete the
    // call. The view is gone only after the step further down.
    ASSERT_TRUE(open.IsCompletedSuccessfully());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Opened web view", "Web view closed"}));
    Step();
    EXPECT_EQ(Page().EmbeddedView(), nullptr) << "the page is disposed after it closed";
}

TEST_F(BrowserTests, CancellationReachesTheCallerUnloggedAndRemovesTheView) {
    struct Case {
        const char* Name;
        bool DisposeBrowser;
    };
    // Both rows use the same browser, so the one that disposes it has to come last.
    for (const Case& test : {Case{"caller's token", false}, Case{"browser disposed", true}}) {
        SCOPED_TRACE(test.Name);
        _log.Clear();
        Platform::CancellationTokenSource source;
        Task<> open = _browser.OpenLink(Link, source.Token());
        Step(3);
        if (test.DisposeBrowser) {
            _browser.Dispose();
        } else {
            source.Cancel();
        }
        EXPECT_TRUE(open.IsCanceled());
        Step();
        EXPECT_EQ(Page().EmbeddedView(), nullptr);
        // The closing line is missing here: it is logged for a page the user closed, not for a
        // cancelled call.
        EXPECT_EQ(Lines(), std::vector<std::string>{"Opened web view"});
    }
}

TEST_F(BrowserTests, FailuresAreLoggedOnceWithoutTheLinkAndSwallowed) {
    struct Case {
        const char* Name;
        std::optional<std::string> Link;
        std::string Expected;
    };
    // The rejected links carry the word SECRET so that the log can be searched for it. An error
    // has to name the reason without quoting the link.
    const std::vector<Case> cases = {
        {"no link", std::nullopt, "ArgumentNullException"},
        {"not http", std::string("javascript:fetch('https://x/?t=SECRET2')"),
         "Only absolute http and https links"},
        {"file link", std::string("file:///home/SECRET3"), "Only absolute http and https links"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        _log.Clear();
        const std::size_t pages = _made.size();
        Task<> open = _browser.OpenLink(test.Link, {});
        // The task is already complete when OpenLink returns, without a loop step, and the caller
        // sees success although the link was refused.
        EXPECT_TRUE(open.IsCompletedSuccessfully());
        EXPECT_EQ(_made.size(), pages) << "no page is made";
        std::vector<std::string> lines = Lines();
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(Types(), std::vector<Platform::LogType>{Platform::LogType::Error});
        EXPECT_NE(lines[0].find(test.Expected), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find("SECRET"), std::string::npos) << lines[0];
    }
}

TEST_F(BrowserTests, APageShownTwiceIsLoggedAndDisposed) {
    auto page = std::make_shared<Companion::WebView>(Link);
    // Showing the page directly uses up its one permitted show, so the browser's own attempt is
    // the second and fails.
    Task<> first = page->ShowAsync({});
    // A separate browser is needed because the fixture's factory makes a new page for each call,
    // while this one returns the page already on show.
    Companion::Browser browser(
        std::make_shared<Companion::WebViewFactory>(
            [page](std::optional<std::string>) -> std::shared_ptr<Companion::IWebView> { return page; }),
        _logger);
    Task<> second = browser.OpenLink(Link, {});
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_TRUE(first.IsCanceled()) << "the page was disposed";
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], "Opened web view");
    EXPECT_NE(lines[1].find("WebView has already been showed"), std::string::npos) << lines[1];
}

} // namespace
