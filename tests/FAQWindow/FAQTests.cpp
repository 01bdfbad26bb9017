/*
 * Exercises the two FAQ models through their streams alone, without a view. FAQ passes on opened
 * categories and entries until it is disposed; FAQContent holds the current entry and the back
 * button stream of the page opened last.
 */
#include "FAQWindow/FAQ.h"

#include <gtest/gtest.h>

namespace Companion {
namespace {

TEST(FAQ, StreamsCarryCategoriesAndEntriesAndEndOnDisposal) {
    FAQ faq;
    std::vector<EDockCategory> categories;
    std::vector<std::string> headers;
    bool ended = false;
    // The third callback runs on completion, which Dispose must cause.
    auto first = faq.OpenCategoryObservable().Subscribe(
        [&](EDockCategory category) { categories.push_back(category); }, nullptr, [&] { ended = true; });
    auto second = faq.OpenContent().Subscribe([&](const FAQInfo& info) { headers.push_back(info.Header); });
    faq.OpenCategory(EDockCategory::Home);
    faq.OpenCategory(EDockCategory::Chat);
    faq.OpenFAQContent({"Q", "A"});
    EXPECT_EQ(categories, (std::vector<EDockCategory>{EDockCategory::Home, EDockCategory::Chat}));
    EXPECT_EQ(headers, std::vector<std::string>{"Q"});
    faq.Dispose();
    EXPECT_TRUE(ended);
    // Opening after disposal must neither throw nor add a third category.
    faq.OpenCategory(EDockCategory::Home);
    EXPECT_EQ(categories.size(), 2U);
}

TEST(FAQContent, BackStreamIsTheLastOneSetAndContentTheLastEntry) {
    FAQContent content;
    // Before any page has opened the stream never emits.
    int early = 0;
    // Subscribed before a stream is set. It stays silent even when secondPage emits later, so the
    // stream is settled on subscribing.
    auto before = content.BackButtonPressed().Subscribe([&](Platform::Unit) { ++early; });
    Platform::Subject<Platform::Unit> firstPage;
    Platform::Subject<Platform::Unit> secondPage;
    content.SetBackButtonPressed(firstPage);
    content.SetBackButtonPressed(secondPage);
    int presses = 0;
    auto after = content.BackButtonPressed().Subscribe([&](Platform::Unit) { ++presses; });
    // Replaced by secondPage, so this press must not be counted.
    firstPage.OnNext();
    secondPage.OnNext();
    EXPECT_EQ(early, 0);
    EXPECT_EQ(presses, 1);

    std::vector<std::string> shown;
    // Content holds a current entry, so one arrives on subscribing, before either Initialize.
    auto subscription =
        content.Content().Subscribe([&](const FAQInfo& info) { shown.push_back(info.Header); });
    content.Initialize({"First", "1"});
    content.Initialize({"Second", "2"});
    EXPECT_EQ(shown, (std::vector<std::string>{"", "First", "Second"}));
}

} // namespace
} // namespace Companion
