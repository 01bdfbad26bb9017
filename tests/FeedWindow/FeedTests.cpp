/*
 * Runs a Feed without its window, over a real NewsRepository whose HTTP replies are queued per
 * path, and a scroll view built by hand on the fixture's canvas. A test queues replies, starts a
 * load and steps frames until the task ends, then checks the item collection and the request
 * targets that went out. Presses and scroll ends come back through observables, which a test
 * subscribes to and then triggers.
 */
#include "FeedWindow/Feed.h"
#include "Platform/Async/ThreadPool.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Net/HttpTransport.h"
#include "Platform/UI/UiFixture.h"
#include "Services/News/ApiStack.h"
#include "Services/News/NewsRepository.h"
#include "UI/Common/FastScrollRect.h"
#include "UI/Common/ScrollRectProvider.h"

#include <gtest/gtest.h>
#include <thread>

namespace Companion::FeedTests {

namespace {

using Platform::Task;
using Testing::StackReply;

// Ids run upwards from firstId: Page(4, 1) gives one item with id 4 and title "News 4". The comma
// goes before every item but the first, so a count of 0 gives a valid empty array.
std::string Page(int firstId, int count) {
    std::string body = "[";
    for (int index = 0; index < count; ++index) {
        const int id = firstId + index;
        body += (index == 0 ? "" : ",") + std::string(R"({"id":)") + std::to_string(id) +
                R"(,"title":"News )" + std::to_string(id) + R"(","type":"app-news"})";
    }
    return body + "]";
}

// A vertical root scroll whose content is twice its viewport.
FastScrollRect& AddScroll(::Testing::UiFixture& fixture, Platform::GameObject& canvas,
                          const std::string& name) {
    Platform::GameObject& object = canvas.CreateChild(name);
    auto& viewport = object.AddComponent<Platform::RectTransform>();
    viewport.SetSizeDelta({1080, 1000});
    Platform::GameObject& contentObject = object.CreateChild("Content");
    auto& content = contentObject.AddComponent<Platform::RectTransform>();
    // Both anchors and the pivot sit on the top edge, so the content hangs from there. In the size
    // below, 0 then means the full width of the parent, while 2000 is the height itself.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5F, 1});
    content.SetSizeDelta({0, 2000});
    auto& scroll = object.AddComponent<FastScrollRect>();
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    static_cast<void>(fixture);
    return scroll;
}

class FeedModel : public ::Testing::UiFixture {
protected:
    // For loads meant to succeed: Result() throws for a faulted task, so the test of a failing
    // page calls TryLoadMoreFeed itself.
    bool LoadMore(Platform::CancellationToken token = {}) {
        Task<bool> load = _feed.TryLoadMoreFeed(token);
        EXPECT_TRUE(Finish(load));
        return load.Result();
    }

    // Zero-length frames until `task` ends, for as long as an exchange, its
    // posted outcome or a thread-pool job is still out, however slowly the
    // machine runs it; false once nothing has been out for a few frames and
    // the task still runs. The cap only stops a test that would hang.
    template <class T> bool Finish(const Task<T>& task) {
        for (int spin = 0, idleFrames = 0; spin < 20'000'000 && idleFrames < 3 && !task.IsCompleted();
             ++spin) {
            // Idleness is sampled on both sides of the step, because the frame may run a posted
            // outcome that starts new work. One busy sample sets the count back to 0, so giving up
            // takes three quiet frames in a row.
            const bool idle = Idle();
            Step(1, 0.0);
            idleFrames = idle && Idle() ? idleFrames + 1 : 0;
            std::this_thread::yield();
        }
        return task.IsCompleted();
    }
    static bool Idle() {
        return Platform::HttpTransport::RunningExchanges() == 0 &&
               Platform::ThreadPool::Shared().BusyJobs() == 0;
    }

    // Declaration order matters: the repository is built from _api, the provider from _scroll, and
    // the Feed from both. Destruction runs the other way, so the Feed goes first.
    Platform::LogCapture _log;
    ::Testing::ApiStack _api;
    std::shared_ptr<NewsRepository> _repository = std::make_shared<NewsRepository>(_api.client, _api.logger);
    FastScrollRect& _scroll = AddScroll(*this, _canvasObject, "RootScroll");
    std::shared_ptr<ScrollRectProvider> _scrollProvider = std::make_shared<ScrollRectProvider>(_scroll);
    Feed _feed{_repository, _scrollProvider};
};

TEST_F(FeedModel, LoadsPagesThroughTheRepositoryUntilTheFeedEnds) {
    _api.Queue("/mobile/news", {{200, Page(1, 3)}, {200, Page(4, 1)}, {200, "[]"}});
    EXPECT_TRUE(LoadMore());
    EXPECT_EQ(_feed.FeedData().Count(), 3U);
    EXPECT_TRUE(LoadMore());
    // The empty page is still a load that returns true. It adds no item, and only the call after
    // it returns false.
    EXPECT_TRUE(LoadMore());
    EXPECT_EQ(_feed.FeedData().Count(), 4U);
    EXPECT_EQ(&_feed.FeedData(), &_repository->FeedData());
    // Paging has ended: no further request.
    EXPECT_FALSE(LoadMore());
    EXPECT_EQ(_api.Targets("/mobile/news").size(), 3U);
}

TEST_F(FeedModel, AFailedPageFailsTheTaskAndTheNextCallAsksForTheSamePage) {
    _api.Queue("/mobile/news", {{500, "not json"}, {200, Page(1, 3)}});
    Task<bool> failed = _feed.TryLoadMoreFeed({});
    ASSERT_TRUE(Finish(failed));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_TRUE(LoadMore());
    const std::vector<std::string> targets = _api.Targets("/mobile/news");
    ASSERT_EQ(targets.size(), 2U);
    // Equal targets show that the failure did not move paging on.
    EXPECT_EQ(targets[0], targets[1]);
}

// The press of 7 comes before anyone subscribes and is not replayed. Pressing 4 twice must give
// two entries, so repeats may not be filtered out.
TEST_F(FeedModel, PressesReachOnlyTheSubscribersPresentAndEndWithTheModel) {
    _feed.OpenFeedContent(7);
    std::vector<int> pressed;
    bool completed = false;
    Platform::Disposable subscription = _feed.OpenFeedContentObservable().Subscribe(
        [&](int id) { pressed.push_back(id); }, {}, [&] { completed = true; });
    _feed.OpenFeedContent(4);
    _feed.OpenFeedContent(4);
    EXPECT_EQ(pressed, (std::vector<int>{4, 4}));
    _feed.Dispose();
    EXPECT_TRUE(completed);
}

// The subscribers add 1 and 10, so the sum tells who was called. The end of the second scroll
// gives 10 and the end of the first then makes it 11: a subscription stays with the scroll view
// that was current when the observable was read.
TEST_F(FeedModel, LoadMoreFollowsTheScrollViewTheProviderHoldsWhenRead) {
    FastScrollRect& second = AddScroll(*this, _canvasObject, "SecondScroll");
    int ends = 0;
    Platform::Disposable first = _feed.LoadMoreNewsObservable().Subscribe([&](Platform::Unit) { ++ends; });
    _scrollProvider->SetScrollRect(second);
    Platform::Disposable later =
        _feed.LoadMoreNewsObservable().Subscribe([&](Platform::Unit) { ends += 10; });
    second.SetVelocity(20000);
    Step(60);
    EXPECT_EQ(ends, 10);
    _scroll.SetVelocity(20000);
    Step(60);
    EXPECT_EQ(ends, 11);
}

TEST_F(FeedModel, RejectsMissingServices) {
    try {
        Feed feed(nullptr, _scrollProvider);
        ADD_FAILURE();
    } catch (const Platform::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "newsRepository");
    }
    try {
        Feed feed(_repository, nullptr);
        ADD_FAILURE();
    } catch (const Platform::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "scrollRectProvider");
    }
}

} // namespace

} // namespace Companion::FeedTests
