/*
 * Opens features on the built feature page and checks which of its pages are shown. The pages are
 * children of the scroll view's viewport, and a page counts as shown when its object is active.
 * For a known feature exactly one page must be active and also be the content that the scroll view
 * moves; for an unknown one all pages are hidden and a single warning is logged.
 */
#include "FeatureWindow/FeatureWindowView.h"
#include "FeatureWindow/FeatureWindowViewBuilder.h"
#include "Logger/EngineLogger.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Companion {
namespace {

// The authored feature page over a canvas, its pages found by their title.
class FeatureWindowTests : public Testing::PlayerLoopFixture {
protected:
    // The canvas gets its size before the view is instantiated under it, and the view gets its
    // logger before a test calls Open.
    FeatureWindowTests() {
        _canvasObject.AddComponent<Platform::RectTransform>().SetSizeDelta({1080, 2400});
        _canvasObject.AddComponent<Platform::Canvas>();
        _view = Platform::Instantiate(FeatureWindowViewBuilder::Build, _canvasObject)
                    .GetComponent<FeatureWindowView>();
        _view->Construct(std::make_shared<EngineLogger>());
        _scroll = _view->GetGameObject().GetComponentInChildren<Platform::ScrollRect>();
    }

    // The titles of the pages shown now.
    std::vector<std::string> ShownTitles() const {
        std::vector<std::string> titles;
        Platform::GameObject& viewport = _scroll->Viewport()->GetGameObject();
        for (std::size_t index = 0; index < viewport.ChildCount(); ++index) {
            Platform::GameObject& page = viewport.GetChild(index);
            if (page.ActiveSelf()) {
                // Takes the first text found in the page as its title, so a page needs its title
                // ahead of its other texts.
                titles.push_back(page.GetComponentInChildren<Platform::Text>()->GetText());
            }
        }
        return titles;
    }

    Platform::LogCapture _log;
    Platform::SceneManager _scenes{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Feature");
    Platform::GameObject& _canvasObject = _scene.CreateGameObject("Canvas");
    // Both pointers are set in the constructor's body, since the view can only be built once the
    // canvas has its components.
    FeatureWindowView* _view = nullptr;
    Platform::ScrollRect* _scroll = nullptr;
};

TEST_F(FeatureWindowTests, EachFeatureShowsOnlyItsOwnPageAndScrollsIt) {
    struct Case {
        EFeatureType Type;
        std::string Title;
    };
    // Promotion comes round again at the end, to check that a page hidden by a later feature can
    // be shown once more.
    for (const Case& step : std::vector<Case>{{EFeatureType::Promotion, "This month's promotion"},
                                              {EFeatureType::VR, "Casino in virtual reality"},
                                              {EFeatureType::Hot, "Hot right now"},
                                              {EFeatureType::Promotion, "This month's promotion"}}) {
        SCOPED_TRACE(step.Title);
        _view->Open(step.Type);
        EXPECT_EQ(ShownTitles(), std::vector<std::string>{step.Title});
        // Fatal on failure, because the next lines dereference the content.
        ASSERT_NE(_scroll->Content(), nullptr);
        EXPECT_TRUE(_scroll->Content()->GetGameObject().ActiveSelf())
            << "the scroll view moves the shown page";
        EXPECT_EQ(_scroll->Content()->GetGameObject().GetComponentInChildren<Platform::Text>()->GetText(),
                  step.Title);
    }
    // Covers the whole run: no feature that has a page may log anything.
    EXPECT_TRUE(_log.Entries().empty());
}

TEST_F(FeatureWindowTests, AFeatureWithoutAPageHidesEveryPageAndWarns) {
    // Puts a page on show first, so that there is something to hide.
    _view->Open(EFeatureType::VR);
    // None and the number 7 both stand for features without a page.
    for (const EFeatureType type : {EFeatureType::None, static_cast<EFeatureType>(7)}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Drops the previous round's warning, otherwise the second round would count two entries.
        _log.Clear();
        _view->Open(type);
        EXPECT_TRUE(ShownTitles().empty());
        const std::vector<Platform::LogEntry> entries = _log.Entries();
        ASSERT_EQ(entries.size(), 1U);
        EXPECT_EQ(entries[0].Type, Platform::LogType::Warning);
        // The message carries the feature's number, for example "No page for the feature 7".
        EXPECT_NE(
            entries[0].Message.find("No page for the feature " + std::to_string(static_cast<int>(type))),
            std::string::npos);
    }
}

} // namespace
} // namespace Companion
