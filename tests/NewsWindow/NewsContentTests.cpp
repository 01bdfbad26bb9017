/*
 * Checks how the news content model reports a load: its content, its loading and failed flags and
 * the state of the returned task. Each test prepares an answer for a path, opens an item and runs
 * the task to its end; a gate on the path holds the answer back, so the state during a load can be
 * observed. The model reads through the news repository, whose cache and requests are part of what
 * is checked.
 */
#include "BonusesWindow/ContentStack.h"
#include "NewsWindow/NewsContent.h"

#include <gtest/gtest.h>

namespace Companion {
namespace {

// The text is derived from the title, so one argument gives both fields a recognisable value:
// "Next" yields "The whole text of Next".
std::string Item(int id, const std::string& title) {
    return nlohmann::json{{"id", id},
                          {"title", title},
                          {"description", "Short"},
                          {"image_url", nullptr},
                          {"created_at", "2024-03-05T10:00:00Z"},
                          {"text", "The whole text of " + title},
                          {"type", "app-news"}}
        .dump();
}

class NewsContentTests : public Testing::ContentStack {
protected:
    std::shared_ptr<NewsContent> _model = std::make_shared<NewsContent>(news);
};

TEST_F(NewsContentTests, LoadsAnItemOnceAndKeepsTheLastOne) {
    Reply("/mobile/news/7", 200, Item(7, "Opening night"));
    // Without the gate the answer could arrive before the test looks at the loading flag.
    Gate("/mobile/news/7");
    std::vector<bool> loading;
    auto subscription = _model->IsLoading().Subscribe([&](bool value) { loading.push_back(value); });
    Platform::Task<> opening = _model->OpenNewsContent(7, {});
    EXPECT_TRUE(_model->IsLoading().Value());
    Open("/mobile/news/7");
    Finish(opening);
    ASSERT_TRUE(opening.IsCompletedSuccessfully());
    EXPECT_EQ(_model->Content().Value().Title, "Opening night");
    EXPECT_EQ(_model->Content().Value().Text, "The whole text of Opening night");
    // The first false is the current value delivered at subscription; true and false then mark the
    // start and end of the load.
    EXPECT_EQ(loading, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(_model->IsFailed().Value());

    // The repository's cache serves it again; nothing new is published.
    std::size_t deliveries = 0;
    auto contents = _model->Content().Subscribe([&](const NewsContentData&) { ++deliveries; });
    Platform::Task<> again = _model->OpenNewsContent(7, {});
    Finish(again);
    EXPECT_EQ(deliveries, 1U) << "only the current value at subscription";
    EXPECT_EQ(Targets("/mobile/news/7").size(), 1U);
}

TEST_F(NewsContentTests, AFailedLoadEndsTheSpinnerAndShowsTheFailedLook) {
    // Gives the model content that the failed loads below must leave in place.
    Reply("/mobile/news/1", 200, Item(1, "Kept"));
    Platform::Task<> first = _model->OpenNewsContent(1, {});
    Finish(first);
    for (int status : {404, 500}) {
        SCOPED_TRACE(status);
        Reply("/mobile/news/2", status, "");
        Platform::Task<> opening = _model->OpenNewsContent(2, {});
        Finish(opening);
        EXPECT_TRUE(opening.IsFaulted());
        EXPECT_FALSE(_model->IsLoading().Value()) << "a page left spinning never ends";
        EXPECT_TRUE(_model->IsFailed().Value());
        EXPECT_EQ(_model->Content().Value().Title, "Kept");
    }
    // The next load starts clean.
    Reply("/mobile/news/3", 200, Item(3, "Next"));
    Platform::Task<> next = _model->OpenNewsContent(3, {});
    // Checked before the load finishes: starting it is what clears the failure left by status 500.
    EXPECT_FALSE(_model->IsFailed().Value());
    Finish(next);
    EXPECT_EQ(_model->Content().Value().Title, "Next");
}

TEST_F(NewsContentTests, ACancelledLoadIsNoFailure) {
    Reply("/mobile/news/4", 200, Item(4, "Late"));
    Gate("/mobile/news/4");
    Platform::CancellationTokenSource source;
    Platform::Task<> opening = _model->OpenNewsContent(4, source.Token());
    // Lets the load get under way, so the cancellation hits a request that is still held at the
    // gate.
    Step();
    source.Cancel();
    Finish(opening);
    EXPECT_TRUE(opening.IsCanceled());
    EXPECT_FALSE(_model->IsLoading().Value());
    EXPECT_FALSE(_model->IsFailed().Value());
    // Releases the answer still held back, after the outcome has been checked.
    Open("/mobile/news/4");
}

TEST_F(NewsContentTests, BackPressesReachOnlyListenersOfTheMoment) {
    // Pressed with nobody listening; the count of 0 after subscribing shows that this press is not
    // replayed.
    _model->OnBackButtonPressed();
    int presses = 0;
    auto subscription = _model->BackButtonPressed().Subscribe([&](Platform::Unit) { ++presses; });
    EXPECT_EQ(presses, 0);
    _model->OnBackButtonPressed();
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace Companion
