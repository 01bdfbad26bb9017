/*
 * Loads news through the real client stack and checks the repository's paging, its feed and its
 * content cache. Each test queues replies, steps the player loop until the task ends, and then
 * compares the repository's state with the requests the server recorded. The offset moves only
 * after a good page and turns empty at the end of the feed, and Clear resets both feed and cache.
 * A failed load leaves no trace, so the same request can be made again.
 */
#include "Platform/Core/DateTime.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Log/LogCapture.h"
#include "Services/News/ApiStack.h"
#include "Services/News/NewsRepository.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>

namespace {

using Companion::NewsRepository;
using Platform::Task;
using Testing::StackReply;

// Builds a JSON array of consecutive items: Page(4, 2) holds the ids 4 and 5 with the titles "News
// 4" and "News 5". A count of 0 gives "[]".
std::string Page(int firstId, int count) {
    std::string body = "[";
    for (int index = 0; index < count; ++index) {
        const int id = firstId + index;
        // The explicit std::string is needed because the separator is a plain character pointer,
        // and two of those cannot be added.
        body += (index == 0 ? "" : ",") + std::string(R"({"id":)") + std::to_string(id) +
                R"(,"title":"News )" + std::to_string(id) + R"(","type":"app-news"})";
    }
    return body + "]";
}

class NewsRepositoryTests : public Testing::PlayerLoopFixture {
protected:
    NewsRepositoryTests() {
        // Counts the change events of the feed, not the items, so a page appended in one go adds
        // 1.
        _subscription = _repository.FeedData().ObserveChanged().Subscribe(
            [this](const Platform::CollectionChangedEvent<Companion::FeedSchema>&) { ++_changes; });
    }

    // The step limit turns a call that never ends into a test failure instead of a hang.
    template <class T> void Finish(const Task<T>& task) {
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 400'000, 0.0)) << "the call never ended";
    }
    // Result() throws when the load failed, so tests that expect a failure call TryLoadMoreAsync
    // themselves and look at the task.
    bool LoadMore(Platform::CancellationToken token = {}) {
        Task<bool> load = _repository.TryLoadMoreAsync(token);
        Finish(load);
        return load.Result();
    }
    std::vector<int> FeedIds() const {
        std::vector<int> ids;
        for (const Companion::FeedSchema& item : _repository.FeedData()) {
            ids.push_back(item.Id);
        }
        return ids;
    }

    Platform::LogCapture _log;
    // Declared before the repository, which holds its client. The reverse order of destruction
    // ends the subscription first, then the repository, then the stack.
    Testing::ApiStack _api;
    NewsRepository _repository{_api.client, _api.logger};
    Platform::Disposable _subscription;
    int _changes = 0;
};

TEST_F(NewsRepositoryTests, PagesByTheCountReceivedUntilAnEmptyPage) {
    // The offset grows by the items received and not by the limit of 3: it goes from 0 to 3, then
    // by the short page to 5, and the empty page clears it.
    _api.Queue("/mobile/news", {{200, Page(1, 3)}, {200, Page(4, 2)}, {200, "[]"}});
    EXPECT_TRUE(LoadMore());
    EXPECT_EQ(_repository.CurrentOffset(), 3);
    EXPECT_TRUE(LoadMore());
    EXPECT_EQ(_repository.CurrentOffset(), 5) << "a short page does not end the feed";
    EXPECT_TRUE(LoadMore()) << "an empty page was still a request";
    EXPECT_EQ(_repository.CurrentOffset(), std::nullopt);
    // False means that no request was made, which is why the server has seen three targets and not
    // four.
    EXPECT_FALSE(LoadMore());
    EXPECT_EQ(_api.Targets("/mobile/news"),
              (std::vector<std::string>{"/mobile/news?limit=3&offset=0", "/mobile/news?limit=3&offset=3",
                                        "/mobile/news?limit=3&offset=5"}));
    EXPECT_EQ(FeedIds(), (std::vector<int>{1, 2, 3, 4, 5}));
    // Three loads give two events, since the empty page changes nothing in the feed.
    EXPECT_EQ(_changes, 2) << "each page is appended in one range";

    _repository.Clear();
    EXPECT_TRUE(FeedIds().empty());
    EXPECT_EQ(_changes, 3);
    // Needed because the last queued reply, the empty page, would otherwise repeat. The offset
    // starts at 0 again after Clear, although the feed had ended.
    _api.Queue("/mobile/news", {{200, Page(1, 1)}});
    EXPECT_TRUE(LoadMore());
    EXPECT_EQ(_api.Targets("/mobile/news").back(), "/mobile/news?limit=3&offset=0");
}

TEST_F(NewsRepositoryTests, AFailedPageIsAskedForAgainAtTheSameOffset) {
    _api.Queue("/mobile/news", {{200, Page(1, 3)}});
    ASSERT_TRUE(LoadMore());
    struct Case {
        const char* Name;
        StackReply Reply;
    };
    // A status error, a body that is not JSON, JSON of the wrong shape and an empty body all have
    // to fault the task. None of them may pass for an empty page, which would end the feed.
    const std::vector<Case> cases = {
        {"server error", {500, "{}"}},
        {"not JSON", {200, "<html>maintenance</html>", "text/html"}},
        {"an object for the page", {200, R"({"items":[]})"}},
        {"empty reply", {200, ""}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        _api.Queue("/mobile/news", {test.Reply});
        Task<bool> load = _repository.TryLoadMoreAsync({});
        Finish(load);
        EXPECT_TRUE(load.IsFaulted());
        EXPECT_EQ(_repository.CurrentOffset(), 3);
        EXPECT_EQ(FeedIds(), (std::vector<int>{1, 2, 3}));
    }
    // The token is cancelled before the call, and the load has to end as cancelled, not faulted,
    // with the offset untouched.
    Platform::CancellationTokenSource cancelled;
    cancelled.Cancel();
    Task<bool> abandoned = _repository.TryLoadMoreAsync(cancelled.Token());
    Finish(abandoned);
    EXPECT_TRUE(abandoned.IsCanceled());
    EXPECT_EQ(_repository.CurrentOffset(), 3);

    _api.Queue("/mobile/news", {{200, Page(4, 3)}});
    EXPECT_TRUE(LoadMore());
    std::vector<std::string> targets = _api.Targets("/mobile/news");
    ASSERT_GE(targets.size(), 2U);
    // Index 0 is the first page at offset 0; each later request must repeat offset 3. The number
    // of requests is left open apart from the minimum of 2.
    for (std::size_t index = 1; index < targets.size(); ++index) {
        EXPECT_EQ(targets[index], "/mobile/news?limit=3&offset=3");
    }
    EXPECT_EQ(_repository.CurrentOffset(), 6);
    EXPECT_EQ(FeedIds(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(NewsRepositoryTests, LoadsContentOnceAndCachesOnlyWhatConverts) {
    _api.Queue("/mobile/news/42",
               {{200, R"({"id":42,"title":"Cup","description":"Short","image_url":"https://x/i.png",)"
                      R"("created_at":"2026-03-01T12:00:00Z","text":"Long","type":"bonus",)"
                      R"("promo_code":"P"})"}});
    Task<Companion::NewsContentData> first = _repository.LoadFeedContentAsync(42, {});
    Finish(first);
    const Companion::NewsContentData& content = first.Result();
    EXPECT_EQ(content.Id, 42);
    EXPECT_EQ(content.Title, "Cup");
    EXPECT_EQ(content.ShortDescription, "Short");
    EXPECT_EQ(content.SpriteUrl, "https://x/i.png");
    EXPECT_EQ(content.Text, "Long");
    EXPECT_EQ(content.Type, Companion::EFeedItemType::Bonus);
    // The date is held as ticks, so the expected value is built as a UTC time from the same
    // fields.
    EXPECT_EQ(content.CreatedAt,
              Platform::DateTime(2026, 3, 1, 12, 0, 0, Platform::DateTimeKind::Utc).Ticks());
    // No Finish here: the task has to be complete on return, which only a cached entry allows.
    Task<Companion::NewsContentData> second = _repository.LoadFeedContentAsync(42, {});
    EXPECT_TRUE(second.IsCompleted()) << "a cached entry needs no request";
    EXPECT_EQ(second.Result().Title, "Cup");
    EXPECT_EQ(_api.Targets("/mobile/news/42").size(), 1U);

    struct Case {
        const char* Name;
        StackReply Reply;
    };
    // A reply without a date fails just like one with an unreadable date, so an item is not
    // accepted with a made-up time.
    const std::vector<Case> cases = {
        {"unreadable date", {200, R"({"id":7,"created_at":"yesterday"})"}},
        {"no date", {200, R"({"id":7})"}},
        {"empty reply", {200, ""}},
        {"not found", {404, ""}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        _api.Queue("/mobile/news/7", {test.Reply});
        // All rows ask for id 7. Had a failed row been cached, the next one would make no request
        // and the count would not rise by 1.
        const std::size_t before = _api.Targets("/mobile/news/7").size();
        Task<Companion::NewsContentData> failed = _repository.LoadFeedContentAsync(7, {});
        Finish(failed);
        EXPECT_TRUE(failed.IsFaulted());
        EXPECT_EQ(_api.Targets("/mobile/news/7").size(), before + 1) << "nothing was cached before";
    }

    // The reply for id 42 needs no new Queue, as the last one repeats. The second request shows
    // that the content was fetched again.
    _repository.Clear();
    Task<Companion::NewsContentData> reloaded = _repository.LoadFeedContentAsync(42, {});
    Finish(reloaded);
    EXPECT_EQ(_api.Targets("/mobile/news/42").size(), 2U) << "Clear forgets the cache";
}

} // namespace
